/*
 * Checks the integrations client from the exact request it builds to the value or exception it
 * makes of the answer. The calls fail in two ways: statuses, connect, disconnect and rename throw
 * IntegrationError, while findActions and runAction throw AgentServerError or turn some refusals
 * into ordinary outcomes. A test scripts an answer for a method and path, runs the call and reads
 * the newest request the fake server recorded. Case tables share one server, where a new answer
 * for the same path takes the place of the earlier one. Static functions are called directly for
 * timeouts and for the result of the sign-in sheet, with no server involved.
 */
#include "Core/JSON/JSONText.h"
#include "Core/Contracts/AgentServerError.h"
#include "Core/Contracts/IntegrationError.h"
#include "Providers/IntegrationClient.h"
#include "ServerFixture.h"

#include <QUrlQuery>

#include <cmath>
#include <functional>
#include <limits>

namespace velkin {
namespace {

// Paths are written decoded, which is how answers are matched to requests; where the escaping
// matters, a test compares encodedPath.
const QString slugPath = QStringLiteral("/v1/integrations/gmail");
const QString connectPath = QStringLiteral("/v1/integrations/gmail/connect");
const QString renamePath = QStringLiteral("/v1/integrations/accounts/acc-1");
const QString searchPath = QStringLiteral("/v1/integrations/tools/search");
const QString runPath = QStringLiteral("/v1/integrations/tools/run");
const QString statusesPath = QStringLiteral("/v1/integrations");

// Drops the result so that operations with different result types fit into one table of void
// tasks. The task is taken by value and so lives in this coroutine until it is done, and an
// exception from it still reaches whoever awaits.
template<typename T>
QCoro::Task<void> ignoringResult(QCoro::Task<T> task)
{
    co_await std::move(task);
}

class IntegrationClientTest : public ServerFixture {
protected:
    IntegrationClient client() const { return IntegrationClient(transport); }

    // The body of the newest request, parsed and written back with sorted
    // keys, so that bodies compare key by key whatever order they were sent in.
    QByteArray sentJSON() const { return canonical(server->last().body); }
    // Turns an expected value into text that can be compared with sentJSON, so the order in which
    // a test lists its keys does not matter.
    static QByteArray json(const JSONValue& value) { return JSONText::write(value); }

    // The reason of the IntegrationError the task throws, or nothing when it throws none. A call
    // that wrongly succeeds thus shows up as a failed comparison and not as a read of an empty
    // optional.
    template<typename T>
    std::optional<IntegrationError::Reason> settingsFailure(QCoro::Task<T> task)
    {
        const auto error = thrownBy<IntegrationError>(std::move(task));
        return error ? std::optional(error->reason()) : std::nullopt;
    }

    // The counterpart of settingsFailure for findActions and runAction, which report an
    // AgentServerError.
    template<typename T>
    std::optional<AgentServerError::Reason> actingFailure(QCoro::Task<T> task)
    {
        const auto error = thrownBy<AgentServerError>(std::move(task));
        return error ? std::optional(error->reason()) : std::nullopt;
    }
};

TEST_F(IntegrationClientTest, StatusesAskForLogosOnlyWhenWantedAndMapTheAnswer)
{
    // Slack comes without an account list and the answer has a key the client does not know;
    // neither may make the decoding fail.
    server->answer("GET", statusesPath, FakeAnswer::json(200, R"({
        "setUp": true,
        "apps": [
            {"slug": "gmail", "status": "ready",
             "accounts": [{"id": "a1", "label": "Work", "status": "ready"},
                          {"id": "a2", "label": "Home", "status": "reconnect"}]},
            {"slug": "slack", "status": "connecting"}
        ],
        "logos": {"gmail": "https://logos.invalid/gmail.png"},
        "unknown": [1, 2]
    })"));

    const IntegrationStatuses statuses = runAsync(client().statuses(true));
    EXPECT_EQ(server->last().method, "GET");
    EXPECT_EQ(server->last().path, statusesPath);
    EXPECT_EQ(server->last().url.query(), QStringLiteral("logos=1"));
    EXPECT_EQ(server->last().header("Authorization"), "Bearer T");
    EXPECT_FALSE(server->last().hasHeader("Content-Type"));
    EXPECT_TRUE(server->last().body.isEmpty());
    EXPECT_EQ(IntegrationClient::statusesRequest(base(), true).timeout, 20);

    // Accounts are kept apart from the apps, keyed by slug. An app without any, such as slack,
    // gets no entry there, not an empty list.
    const IntegrationStatuses expected {
        .setUp = true,
        .apps = { { QStringLiteral("gmail"), IntegrationStatus::Ready },
            { QStringLiteral("slack"), IntegrationStatus::Connecting } },
        .logos = { { QStringLiteral("gmail"), QUrl(QStringLiteral("https://logos.invalid/gmail.png")) } },
        .accounts = { { QStringLiteral("gmail"),
            { { QStringLiteral("a1"), QStringLiteral("Work"), IntegrationStatus::Ready },
                { QStringLiteral("a2"), QStringLiteral("Home"), IntegrationStatus::Reconnect } } } },
    };
    EXPECT_EQ(statuses, expected);

    // When logos are not wanted the query is left out altogether; there is no logos=0.
    runAsync(client().statuses(false));
    EXPECT_FALSE(server->last().url.hasQuery());
}

TEST_F(IntegrationClientTest, StatusesLeaveOutUnknownStatusesAndLogosThatAreNotURLs)
{
    // Statuses the client does not know are dropped where they stand. Gmail keeps a2 and loses a1;
    // notion goes with its account, although that account is ready; linear stays but loses its
    // only account. "Ready" with a capital is unknown too, so drive is left out.
    server->answer("GET", statusesPath, FakeAnswer::json(200, R"({
        "setUp": false,
        "apps": [
            {"slug": "gmail", "status": "ready",
             "accounts": [{"id": "a1", "label": "Work", "status": "expired"},
                          {"id": "a2", "label": "Home", "status": "ready"}]},
            {"slug": "notion", "status": "broken",
             "accounts": [{"id": "n1", "label": "Team", "status": "ready"}]},
            {"slug": "linear", "status": "reconnect",
             "accounts": [{"id": "l1", "label": "Old", "status": "gone"}]},
            {"slug": "drive", "status": "Ready"}
        ],
        "logos": {"gmail": "not a url", "linear": "", "notion": "https://logos.invalid/notion.png"}
    })"));

    const IntegrationStatuses statuses = runAsync(client().statuses(true));
    // Logos are filtered apart from the apps: notion keeps its logo though the app itself is gone,
    // while the empty text and the one that is no URL are dropped. Linear has no accounts left and
    // so no entry among them.
    const IntegrationStatuses expected {
        .setUp = false,
        .apps = { { QStringLiteral("gmail"), IntegrationStatus::Ready },
            { QStringLiteral("linear"), IntegrationStatus::Reconnect } },
        .logos = { { QStringLiteral("notion"), QUrl(QStringLiteral("https://logos.invalid/notion.png")) } },
        .accounts = { { QStringLiteral("gmail"),
            { { QStringLiteral("a2"), QStringLiteral("Home"), IntegrationStatus::Ready } } } },
    };
    EXPECT_EQ(statuses, expected);

    // The logos key may be missing even when logos were asked for.
    server->answer("GET", statusesPath, FakeAnswer::json(200, R"({"setUp": true, "apps": []})"));
    EXPECT_EQ(runAsync(client().statuses(true)), IntegrationStatuses { .setUp = true });
}

TEST_F(IntegrationClientTest, ConnectSendsOnlyTheGivenValuesAndGivesThePage)
{
    server->answer("POST", connectPath, FakeAnswer::json(200, R"({"url": "https://signin.invalid/start?x=1"})"));

    EXPECT_EQ(runAsync(client().connect(QStringLiteral("gmail"))), QUrl(QStringLiteral("https://signin.invalid/start?x=1")));
    EXPECT_EQ(server->last().method, "POST");
    EXPECT_EQ(server->last().encodedPath, connectPath.toUtf8());
    EXPECT_FALSE(server->last().url.hasQuery());
    // With neither a label nor an account to replace, no body is sent, not even an empty object,
    // and so no content type either.
    EXPECT_TRUE(server->last().body.isEmpty());
    EXPECT_FALSE(server->last().hasHeader("Content-Type"));
    EXPECT_EQ(IntegrationClient::connectRequest(base(), QStringLiteral("gmail")).timeout, 30);

    runAsync(client().connect(QStringLiteral("gmail"), QStringLiteral("Work"), std::nullopt));
    EXPECT_EQ(server->last().header("Content-Type"), "application/json");
    EXPECT_EQ(sentJSON(), json(JSONValue::object({ { QStringLiteral("label"), "Work" } })));

    runAsync(client().connect(QStringLiteral("gmail"), QStringLiteral("Work"), QStringLiteral("acc-1")));
    EXPECT_EQ(sentJSON(),
        json(JSONValue::object({ { QStringLiteral("label"), "Work" }, { QStringLiteral("replacing"), "acc-1" } })));
    // Passing nothing explicitly must build the same request as leaving the arguments out.
    EXPECT_EQ(IntegrationClient::connectRequest(base(), QStringLiteral("gmail"), std::nullopt, std::nullopt),
        IntegrationClient::connectRequest(base(), QStringLiteral("gmail")));
}

TEST_F(IntegrationClientTest, DisconnectAndRenameSucceedOn200And204)
{
    // Both statuses count as success for these two operations, and the body of the 200 is not
    // looked at.
    for (int status : { 200, 204 }) {
        SCOPED_TRACE(status);
        const FakeAnswer answer = status == 204 ? FakeAnswer::empty(204) : FakeAnswer::json(200, R"({"ignored": 1})");
        server->answer("DELETE", slugPath, answer);
        server->answer("PUT", renamePath, answer);

        runAsync(client().disconnect(QStringLiteral("gmail")));
        EXPECT_EQ(server->last().method, "DELETE");
        EXPECT_EQ(server->last().path, slugPath);
        EXPECT_FALSE(server->last().url.hasQuery());

        // The account goes into the query of the DELETE and the body stays empty; without an
        // account there is no query at all.
        runAsync(client().disconnect(QStringLiteral("gmail"), QStringLiteral("acc-1")));
        EXPECT_EQ(server->last().url.query(), QStringLiteral("account=acc-1"));
        EXPECT_TRUE(server->last().body.isEmpty());

        runAsync(client().rename(QStringLiteral("acc-1"), QStringLiteral("Side project")));
        EXPECT_EQ(server->last().method, "PUT");
        EXPECT_EQ(server->last().path, renamePath);
        EXPECT_EQ(server->last().header("Content-Type"), "application/json");
        EXPECT_EQ(sentJSON(), json(JSONValue::object({ { QStringLiteral("label"), "Side project" } })));
    }
    EXPECT_EQ(IntegrationClient::disconnectRequest(base(), QStringLiteral("gmail"), std::nullopt).timeout, 30);
    EXPECT_EQ(IntegrationClient::renameRequest(base(), QStringLiteral("a"), QStringLiteral("b")).timeout, 30);
}

TEST_F(IntegrationClientTest, SlugsAndAccountsStayOneSegmentAndAccountQueryIsEncoded)
{
    // The answer is registered under the decoded path, while the request must carry the slug as a
    // single segment: "../x?y" is sent as "..%2Fx%3Fy". An unescaped slash would change the path,
    // and an unescaped question mark would start a query.
    server->answer("POST", QStringLiteral("/v1/integrations/../x?y/connect"),
        FakeAnswer::json(200, R"({"url": "https://signin.invalid/"})"));
    runAsync(client().connect(QStringLiteral("../x?y")));
    EXPECT_EQ(server->last().encodedPath, "/v1/integrations/..%2Fx%3Fy/connect");
    EXPECT_FALSE(server->last().url.hasQuery());

    // A bare # would begin the fragment, which is not sent to a server, so the rest of the path
    // would be lost.
    server->answer("DELETE", QStringLiteral("/v1/integrations/a/b#c"), FakeAnswer::empty(204));
    runAsync(client().disconnect(QStringLiteral("a/b#c"), QStringLiteral("x&account=y z")));
    EXPECT_EQ(server->last().encodedPath, "/v1/integrations/a%2Fb%23c");
    // The account "x&account=y z" contains a separator and a second key. Exactly one decoded item
    // shows that it was escaped as a whole and could not add an item of its own.
    const QUrlQuery query(server->last().url);
    EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).size(), 1);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("account"), QUrl::FullyDecoded), QStringLiteral("x&account=y z"));

    server->answer("PUT", QStringLiteral("/v1/integrations/accounts/../../me"), FakeAnswer::empty(204));
    runAsync(client().rename(QStringLiteral("../../me"), QStringLiteral("Me")));
    EXPECT_EQ(server->last().encodedPath, "/v1/integrations/accounts/..%2F..%2Fme");

    // A value that is a dot segment on its own would be folded into the path
    // by any normaliser: it is refused and nothing is sent.
    const qsizetype sent = server->requests().size();
    // The empty value is refused along with the dot segments, since it would leave a path segment
    // with nothing in it.
    for (const QString& value : { QStringLiteral(".."), QStringLiteral("."), QString() }) {
        SCOPED_TRACE(value.toStdString());
        EXPECT_EQ(thrownBy<IntegrationError>(client().connect(value)), IntegrationError(IntegrationError::Reason::Unreachable));
        EXPECT_EQ(thrownBy<IntegrationError>(client().disconnect(value)), IntegrationError(IntegrationError::Reason::Unreachable));
        EXPECT_EQ(thrownBy<IntegrationError>(client().rename(value, QStringLiteral("Me"))),
            IntegrationError(IntegrationError::Reason::Unreachable));
    }
    // Nine calls were made in the loop and none of them reached the server.
    EXPECT_EQ(server->requests().size(), sent);
}

// Runs every settings operation against every answer, since all four must translate a status in
// the same way.
TEST_F(IntegrationClientTest, SettingsFailuresMapByStatusOnEveryOperation)
{
    using Reason = IntegrationError::Reason;
    struct Operation {
        const char* name;
        QByteArray method;
        QString path;
        // A void task for each operation: statuses and connect are wrapped to drop their results,
        // while disconnect and rename already fit.
        std::function<QCoro::Task<void>(IntegrationClient)> run;
    };
    const Operation operations[] = {
        { "statuses", "GET", statusesPath, [](IntegrationClient c) { return ignoringResult(c.statuses(false)); } },
        { "connect", "POST", connectPath,
            [](IntegrationClient c) { return ignoringResult(c.connect(QStringLiteral("gmail"))); } },
        { "disconnect", "DELETE", slugPath, [](IntegrationClient c) { return c.disconnect(QStringLiteral("gmail")); } },
        { "rename", "PUT", renamePath,
            [](IntegrationClient c) { return c.rename(QStringLiteral("acc-1"), QStringLiteral("x")); } },
    };
    struct Case {
        const char* name;
        FakeAnswer answer;
        Reason expected;
    };
    // The error code in the body counts only for a 400: the same "bad_label" under a 422 or a 500
    // changes nothing. The 201 carries the fields statuses and connect would need, so its status
    // alone makes it fail. The last case is not HTTP at all and has to end as Unreachable like the
    // other unusable answers.
    const Case cases[] = {
        { "400 bad_label", FakeAnswer::json(400, R"({"error": "bad_label"})"), Reason::BadLabel },
        { "400 other error", FakeAnswer::json(400, R"({"error": "too_long"})"), Reason::Unreachable },
        { "400 without error", FakeAnswer::json(400, "{}"), Reason::Unreachable },
        { "400 error not text", FakeAnswer::json(400, R"({"error": 7})"), Reason::Unreachable },
        { "400 without body", FakeAnswer::empty(400), Reason::Unreachable },
        { "422", FakeAnswer::json(422, R"({"error": "bad_label"})"), Reason::Unavailable },
        { "503", FakeAnswer::empty(503), Reason::NotSetUp },
        { "201 is not success", FakeAnswer::json(201, R"({"setUp": true, "apps": [], "url": "https://a.invalid"})"),
            Reason::Unreachable },
        { "404", FakeAnswer::empty(404), Reason::Unreachable },
        { "500", FakeAnswer::json(500, R"({"error": "bad_label"})"), Reason::Unreachable },
        { "401", FakeAnswer::empty(401), Reason::SignedOut },
        { "not an HTTP answer", FakeAnswer { .raw = QByteArray("SSH-2.0-nothing\r\n\r\n") }, Reason::Unreachable },
    };
    for (const Operation& operation : operations) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(operation.name) + ": " + c.name);
            server->answer(operation.method, operation.path, c.answer);
            // The counter lives in the fixture and would otherwise add up over the loop, so the
            // check below could not tell which case raised it.
            signedOutCalls = 0;
            EXPECT_EQ(settingsFailure(operation.run(client())), c.expected);
            // Only a 401 may run the sign-out callback; the other failures must leave it alone.
            EXPECT_EQ(signedOutCalls, c.expected == Reason::SignedOut ? 1 : 0);
        }
    }
}

TEST_F(IntegrationClientTest, SuccessAnswersThatCannotBeUsedAreUnreachable)
{
    struct Case {
        const char* name;
        QByteArray method;
        QString path;
        FakeAnswer answer;
    };
    // An unknown value is tolerated but a wrong type is not. An app with the status "broken" is
    // merely left out, yet a number as the id of its account spoils the whole answer. In the same
    // way a logo that is no URL is dropped, while a logo that is not text makes the call fail. The
    // 204 that suffices for a disconnect fails here, because these two calls need a body.
    const Case cases[] = {
        { "statuses without setUp", "GET", statusesPath, FakeAnswer::json(200, R"({"apps": []})") },
        { "statuses 204", "GET", statusesPath, FakeAnswer::empty(204) },
        { "statuses not JSON", "GET", statusesPath, FakeAnswer::json(200, "{\"setUp\": tru") },
        { "bad account of a left-out app", "GET", statusesPath, FakeAnswer::json(200, R"({"setUp": true, "apps": [
            {"slug": "x", "status": "broken", "accounts": [{"id": 5, "label": "L", "status": "ready"}]}]})") },
        { "logo not text", "GET", statusesPath,
            FakeAnswer::json(200, R"({"setUp": true, "apps": [], "logos": {"gmail": 5}})") },
        { "connect without url", "POST", connectPath, FakeAnswer::json(200, R"({"page": "https://a.invalid"})") },
        { "connect url not a URL", "POST", connectPath, FakeAnswer::json(200, R"({"url": "ht tp://bad url"})") },
        { "connect url empty", "POST", connectPath, FakeAnswer::json(200, R"({"url": ""})") },
        { "connect 204", "POST", connectPath, FakeAnswer::empty(204) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->answer(c.method, c.path, c.answer);
        // The method picks the call, so each case has to pair GET with the statuses path and POST
        // with the connect path.
        const auto failure = c.method == "GET" ? settingsFailure(client().statuses(false))
                                               : settingsFailure(client().connect(QStringLiteral("gmail")));
        EXPECT_EQ(failure, IntegrationError::Reason::Unreachable);
    }
}

// Covers how the end of the sign-in sheet becomes connected or not connected. Closing the sheet, a
// failure in it and a callback without the right result all count as not connected.
TEST_F(IntegrationClientTest, OutcomeOfTheConnectSheet)
{
    const auto callback = [](const char* url) {
        return WebSheetResult { WebSheetResult::Callback { QString::fromUtf8(url) } };
    };
    struct Case {
        const char* name;
        WebSheetResult sheet;
        bool connected;
    };
    // The scheme is not looked at, but the host must be exactly "integrations", so a longer name
    // that starts with it is refused. The first item named result decides:
    // "result=denied&result=connected" stays not connected, because the second item is not
    // consulted. Other items before it do no harm.
    const Case cases[] = {
        { "cancelled", { WebSheetResult::Cancelled {} }, false },
        { "failed", { WebSheetResult::Failed {} }, false },
        { "connected", callback("velkin://integrations?result=connected"), true },
        { "any scheme", callback("other://integrations?result=connected"), true },
        { "among other items", callback("velkin://integrations?from=gmail&result=connected"), true },
        { "other result", callback("velkin://integrations?result=denied"), false },
        { "first result decides", callback("velkin://integrations?result=denied&result=connected"), false },
        { "result without value", callback("velkin://integrations?result"), false },
        { "result empty", callback("velkin://integrations?result="), false },
        { "no query", callback("velkin://integrations"), false },
        { "other host", callback("velkin://signin?result=connected"), false },
        { "host with a suffix", callback("velkin://integrations.invalid?result=connected"), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IntegrationConnectOutcome expected = c.connected
            ? IntegrationConnectOutcome { IntegrationConnectOutcome::Connected {} }
            : IntegrationConnectOutcome { IntegrationConnectOutcome::NotConnected {} };
        EXPECT_EQ(IntegrationClient::outcome(c.sheet), expected);
    }
}

TEST_F(IntegrationClientTest, FindActionsSendsTheQueryAndMapsActionsWithTheirAccounts)
{
    // The accounts arrive once per app and not with each action, so the client has to join them by
    // the app's slug. The extra key in an action and the unknown note must not affect the result.
    server->answer("POST", searchPath, FakeAnswer::json(200, R"({
        "actions": [
            {"action": "gmail_send", "app": "gmail", "name": "Send email", "description": "Sends a message",
             "inputs": "to, subject, body", "extra": true},
            {"action": "cal_add", "app": "calendar", "name": "Add event", "description": "Adds an event",
             "inputs": "title, start"}
        ],
        "accounts": {"gmail": ["Work", "Home"]},
        "note": "something_new"
    })"));

    const AppActionSearch found = runAsync(client().findActions(QStringLiteral("send an email"), QStringLiteral("gmail")));
    EXPECT_EQ(server->last().method, "POST");
    EXPECT_EQ(server->last().path, searchPath);
    EXPECT_EQ(server->last().header("Content-Type"), "application/json");
    EXPECT_EQ(sentJSON(),
        json(JSONValue::object({ { QStringLiteral("query"), "send an email" }, { QStringLiteral("app"), "gmail" } })));
    EXPECT_EQ(IntegrationClient::searchRequest(base(), QStringLiteral("q"), std::nullopt).timeout, 60);

    // gmail_send gets Work and Home from the entry for gmail. The calendar has no entry, so
    // cal_add gets an empty list and is still returned.
    const AppActionSearch expected { AppActionSearch::Actions { {
        { QStringLiteral("gmail_send"), QStringLiteral("gmail"), QStringLiteral("Send email"),
            QStringLiteral("Sends a message"), QStringLiteral("to, subject, body"),
            { QStringLiteral("Work"), QStringLiteral("Home") } },
        { QStringLiteral("cal_add"), QStringLiteral("calendar"), QStringLiteral("Add event"),
            QStringLiteral("Adds an event"), QStringLiteral("title, start"), {} },
    } } };
    EXPECT_EQ(found, expected);

    // Without an app the key is left out of the body and not sent as null.
    runAsync(client().findActions(QStringLiteral("anything"), std::nullopt));
    EXPECT_EQ(sentJSON(), json(JSONValue::object({ { QStringLiteral("query"), "anything" } })));
}

TEST_F(IntegrationClientTest, FindActionsNoteCountsOnlyForASearchInOneApp)
{
    struct Case {
        const char* name;
        std::optional<QString> app;
        // Pasted into the JSON of the answer as it is, so it must not contain quotes or
        // backslashes.
        const char* note;
        AppActionSearch expected;
    };
    const QString app = QStringLiteral("Gmail");
    // A note says that one app needs connecting, which only means something if the caller asked
    // about one app. In a search over every app it is passed over and the actions are given, here
    // an empty list; an unknown note has the same effect.
    const Case cases[] = {
        { "not connected, one app", app, "not_connected", { AppActionSearch::NotConnected { app } } },
        { "reconnect, one app", app, "reconnect", { AppActionSearch::Reconnect { app } } },
        { "other note, one app", app, "later", { AppActionSearch::Actions {} } },
        { "not connected, every app", std::nullopt, "not_connected", { AppActionSearch::Actions {} } },
        { "reconnect, every app", std::nullopt, "reconnect", { AppActionSearch::Actions {} } },
    };
    // One scripted body serves each case apart from its note, so the app handed to findActions is
    // what separates the first two outcomes from the last two.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The body names another app: the caller's name is the one given back.
        server->answer("POST", searchPath,
            FakeAnswer::json(200, R"({"actions": [], "app": "gmail", "note": ")" + QByteArray(c.note) + "\"}"));
        EXPECT_EQ(runAsync(client().findActions(QStringLiteral("q"), c.app)), c.expected);
    }
}

TEST_F(IntegrationClientTest, RunActionSendsApprovedAlwaysAndAccountOnlyWhenGiven)
{
    server->answer("POST", runPath, FakeAnswer::json(200, R"({"ok": true, "result": "Sent."})"));

    // Nested objects, lists, numbers, Booleans and null all have to arrive in the request as they
    // were given.
    const JSONValue::Object arguments {
        { QStringLiteral("to"), "ana@example.invalid" },
        { QStringLiteral("options"),
            JSONValue::object({ { QStringLiteral("priority"), 2 }, { QStringLiteral("tags"), JSONValue::array({ true, nullptr }) } }) },
    };
    const AppActionOutcome outcome = runAsync(client().runAction(QStringLiteral("gmail_send"), arguments, false));
    EXPECT_EQ(outcome, (AppActionOutcome { AppActionOutcome::Result { true, QStringLiteral("Sent.") } }));
    EXPECT_EQ(server->last().method, "POST");
    EXPECT_EQ(server->last().path, runPath);
    EXPECT_EQ(server->last().header("Content-Type"), "application/json");
    // The approval is sent even when it is false, while the account, which was not given here, is
    // left out.
    EXPECT_EQ(sentJSON(),
        json(JSONValue::object({ { QStringLiteral("action"), "gmail_send" }, { QStringLiteral("arguments"), arguments },
            { QStringLiteral("approved"), false } })));
    EXPECT_EQ(IntegrationClient::runRequest(base(), QStringLiteral("a"), {}, false, std::nullopt).timeout, 120);

    // Empty arguments still go out as an empty object, and the account now appears under its own
    // key.
    runAsync(client().runAction(QStringLiteral("gmail_send"), {}, true, QStringLiteral("Work")));
    EXPECT_EQ(sentJSON(),
        json(JSONValue::object({ { QStringLiteral("action"), "gmail_send" },
            { QStringLiteral("arguments"), JSONValue::Object {} }, { QStringLiteral("approved"), true },
            { QStringLiteral("account"), "Work" } })));
}

// Covers answers in which several keys compete. The account question comes first, then the
// approval, then the error, and "ok" is read only when none of these is present.
TEST_F(IntegrationClientTest, RunAnswerPrecedence)
{
    using Outcome = AppActionOutcome;
    struct Case {
        const char* name;
        QByteArray body;
        // Nothing: the run fails as unreachable.
        std::optional<Outcome> expected;
    };
    // A key that is present but unusable fails the run and does not fall through to the next one:
    // an approval without details or an unknown error is Unreachable even beside "ok": true. Null
    // is treated as if the key were missing, so that case still gives a plain result. A reconnect
    // without an app gives an empty name, and an answer with none of the deciding keys needs a
    // Boolean "ok".
    const Case cases[] = {
        { "account question beats approval",
            R"({"ok": true, "needsAccount": {"app": "gmail", "accounts": ["Work", "Home"]},
                "needsApproval": {"app": "Gmail", "name": "Send", "details": []}})",
            Outcome { Outcome::NeedsAccount { QStringLiteral("gmail"), { QStringLiteral("Work"), QStringLiteral("Home") } } } },
        { "approval beats error",
            R"({"error": "reconnect", "needsApproval": {"app": "Gmail", "name": "Send email",
                "details": [{"label": "To", "value": "ana@example.invalid"}]}})",
            Outcome { Outcome::NeedsApproval { { QStringLiteral("Gmail"), QStringLiteral("Send email"),
                { { QStringLiteral("To"), QStringLiteral("ana@example.invalid") } } } } } },
        { "error beats ok", R"({"ok": true, "error": "not_connected", "app": "gmail"})",
            Outcome { Outcome::NotConnected { QStringLiteral("gmail") } } },
        { "reconnect without app", R"({"error": "reconnect"})", Outcome { Outcome::Reconnect { QString() } } },
        { "not set up", R"({"error": "not_set_up"})", Outcome { Outcome::NotSetUp {} } },
        { "only ok", R"({"ok": true})", Outcome { Outcome::Result { true, QString() } } },
        { "failed with text", R"({"ok": false, "result": "Quota exceeded"})",
            Outcome { Outcome::Result { false, QStringLiteral("Quota exceeded") } } },
        { "null counts as absent", R"({"ok": true, "needsApproval": null, "error": null})",
            Outcome { Outcome::Result { true, QString() } } },
        { "unknown error", R"({"ok": true, "error": "boom"})", std::nullopt },
        { "no ok", R"({"result": "done"})", std::nullopt },
        { "ok not a Boolean", R"({"ok": "yes"})", std::nullopt },
        { "approval without details", R"({"ok": true, "needsApproval": {"app": "a", "name": "n"}})", std::nullopt },
        { "account list not text", R"({"needsAccount": {"app": "a", "accounts": [1]}})", std::nullopt },
        { "not JSON", "ok", std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->answer("POST", runPath, FakeAnswer::json(200, c.body));
        // Unusable answers are thrown as AgentServerError, whereas "ok": false is an ordinary
        // result that carries the server's text.
        if (c.expected)
            EXPECT_EQ(runAsync(client().runAction(QStringLiteral("a"), {}, false)), *c.expected);
        else
            EXPECT_EQ(actingFailure(client().runAction(QStringLiteral("a"), {}, false)),
                AgentServerError::Reason(AgentServerError::Unreachable {}));
    }
}

TEST_F(IntegrationClientTest, ActingFailuresMapByStatus)
{
    struct Case {
        const char* name;
        FakeAnswer answer;
        // Nothing: the call fails with `failure`.
        std::optional<AppActionSearch> search;
        // Separate from `search`, because one status can mean different things to the two calls,
        // as the 400 does.
        std::optional<AppActionOutcome> run;
        // Unreachable unless a case says otherwise; here only the 401 does.
        AgentServerError::Reason failure = AgentServerError::Unreachable {};
    };
    // The 503 is decided by its status, since its body is not even JSON. A 400 makes the search
    // fail, but the run turns it into a failed result that names the action and says how to find
    // one. The 201 and the 500 carry the keys both calls want and are refused for their status.
    // The last 200 has neither "actions" nor "ok", so neither call can decode it, and its note
    // does not rescue the search.
    const Case cases[] = {
        { "503", FakeAnswer::json(503, "not JSON"), AppActionSearch { AppActionSearch::NotSetUp {} },
            AppActionOutcome { AppActionOutcome::NotSetUp {} } },
        { "400", FakeAnswer::json(400, R"({"error": "unknown_action"})"), std::nullopt,
            AppActionOutcome { AppActionOutcome::Result {
                false, QStringLiteral("No action named gmail_send. Find one with find_app_actions.") } } },
        { "204", FakeAnswer::empty(204), std::nullopt, std::nullopt },
        { "201", FakeAnswer::json(201, R"({"ok": true, "actions": []})"), std::nullopt, std::nullopt },
        { "404", FakeAnswer::empty(404), std::nullopt, std::nullopt },
        { "500", FakeAnswer::json(500, R"({"ok": true, "actions": []})"), std::nullopt, std::nullopt },
        { "401", FakeAnswer::empty(401), std::nullopt, std::nullopt, AgentServerError::SignedOut {} },
        { "not an HTTP answer", FakeAnswer { .raw = QByteArray("SSH-2.0-nothing\r\n\r\n") }, std::nullopt,
            std::nullopt },
        { "200 whose body does not decode", FakeAnswer::json(200, R"({"note": "reconnect"})"), std::nullopt,
            std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both paths get the same answer, so any difference between the two results comes from the
        // client.
        server->answer("POST", searchPath, c.answer);
        server->answer("POST", runPath, c.answer);
        // The client is a temporary that is gone once the lambda returns, before the task is
        // awaited, so the task must not depend on it. The same goes for the search below.
        const auto run = [this] { return client().runAction(QStringLiteral("gmail_send"), {}, false); };
        const auto search = [this] { return client().findActions(QStringLiteral("q"), QStringLiteral("gmail")); };
        if (c.search)
            EXPECT_EQ(runAsync(search()), *c.search);
        else
            EXPECT_EQ(actingFailure(search()), c.failure);
        if (c.run)
            EXPECT_EQ(runAsync(run()), *c.run);
        else
            EXPECT_EQ(actingFailure(run()), c.failure);
    }
}

TEST_F(IntegrationClientTest, RunArgumentsJSONCannotCarryFailBeforeSending)
{
    // JSON has no way to write a number that is not a number, so the body cannot be built.
    const JSONValue::Object arguments { { QStringLiteral("n"), std::numeric_limits<double>::quiet_NaN() } };
    // The builder lets the JSONError out, while runAction reports the same problem as Unreachable,
    // so its callers have one kind of error to handle.
    EXPECT_THROW(IntegrationClient::runRequest(base(), QStringLiteral("a"), arguments, false, std::nullopt), JSONError);
    EXPECT_EQ(actingFailure(client().runAction(QStringLiteral("a"), arguments, false)),
        AgentServerError::Reason(AgentServerError::Unreachable {}));
    // Neither attempt may get as far as the network.
    EXPECT_TRUE(server->requests().isEmpty());
}

} // namespace
} // namespace velkin
