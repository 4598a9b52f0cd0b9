/*
 * Drives CustomConnectorHub with connections and sign-ins whose answers the tests script. The
 * fixture's factory gives each new connection the next queued set-up and keeps it in a list, and
 * its sign-in callback notes the metadata it was given and returns a preset result. Gates hold a
 * listing, a call or a sign-in open, so that a test can save, remove or check again in the middle
 * and then let the late answer arrive. The outcome is read from the hub's statuses and toolkits
 * and from the store and secrets behind it.
 */
#include "Connectors/CustomConnectorHub.h"

#include "Connectors/AppActionRouter.h"
#include "Connectors/InMemoryConnectorSecrets.h"
#include "Connectors/MCPError.h"
#include "Connectors/OAuthError.h"
#include "Core/Integrations/ObsidianTools.h"
#include "Core/JSON/JSONText.h"
#include "Core/Support/OneShot.h"
#include "TestSupport/FakeAppActionServer.h"
#include "TestSupport/FakeAppNames.h"
#include "TestSupport/RunAsync.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velkin {
namespace {

// A connection whose answers the test decides; a listing or call waits for
// its gate while one is set.
class FakeConnection final : public MCPConnecting {
public:
    // A function and not a plain list, so that it can throw as a failing server would. It runs
    // after the gate opens, so what it is set to by then is what counts.
    std::function<std::vector<JSONValue>()> tools = [] { return std::vector<JSONValue> {}; };
    std::function<JSONValue(const QString&)> answer = [](const QString&) { return JSONValue(); };
    // A test that sets this has to resolve it too, or the task waiting on it does not end.
    std::optional<OneShot<bool>> gate;
    // Counted before the wait at the gate, so a listing that has started but not finished is
    // included.
    int lists = 0;
    QStringList calls;
    bool closed = false;

    QCoro::Task<std::vector<JSONValue>> listTools() override
    {
        ++lists;
        if (gate)
            co_await *gate;
        co_return tools();
    }

    // Notes the name before waiting, so a call held at the gate is already visible in calls. The
    // arguments are ignored.
    QCoro::Task<JSONValue> callTool(QString name, JSONValue::Object) override
    {
        calls.append(name);
        if (gate)
            co_await *gate;
        co_return answer(name);
    }

    // Closing leaves a waiting listing alone: the gate stays shut until the test resolves it. That
    // is how a result can still arrive from a connection the hub has given up.
    QCoro::Task<void> close() override
    {
        closed = true;
        co_return;
    }
};

// The text must be a JSON array, since the result of array() is dereferenced without a check.
std::vector<JSONValue> toolList(const char* json)
{
    return *JSONText::read(json).array();
}

// The exception is thrown inside the listTools coroutine and reaches whoever awaits it. The return
// type has to be spelled out: a body that just throws would be deduced as void, which does not
// convert to this function type.
std::function<std::vector<JSONValue>()> failing(MCPError::Case failure)
{
    return [failure]() -> std::vector<JSONValue> { throw MCPError(failure); };
}

LocalToolStatus readyStatus()
{
    return { LocalToolStatus::Ready {} };
}

LocalToolStatus checking()
{
    return { LocalToolStatus::Checking {} };
}

LocalToolStatus failed(QStringView reason)
{
    return { LocalToolStatus::Failed { reason.toString() } };
}

// Carries a token but no client, which is enough to tell a saved sign-in from none.
OAuthState signedInState()
{
    return { std::nullopt, OAuthTokens { QStringLiteral("token") } };
}

class CustomConnectorHubTest : public ::testing::Test {
protected:
    // The hub is already built when this body runs, so changes made during its construction are
    // not counted.
    CustomConnectorHubTest()
    {
        hub.setOnChange([this] { ++changes; });
    }

    // The next connection made takes these answers.
    void nextConnection(std::function<void(FakeConnection&)> setUp) { setUps.append(std::move(setUp)); }

    // Waits for the add to end, with the check it starts and any sign-in that follows. The id is
    // that of the store's last connector, so if the draft were refused while others exist, an
    // earlier connector's id would come back.
    QUuid add(CustomConnectorDraft draft)
    {
        runAsync(hub.add(std::move(draft)));
        return store.connectors().isEmpty() ? QUuid() : store.connectors().last().id;
    }

    QUuid addCommand(const QString& name = QStringLiteral("Local"))
    {
        return add({ .name = name, .isCommand = true, .command = QStringLiteral("run") });
    }

    // With an empty key a refusal can lead to a sign-in; with a key it means that the key was
    // rejected. Tests pick the path by this argument.
    QUuid addServer(const QString& apiKey = {})
    {
        return add({ .name = QStringLiteral("Remote"), .url = QStringLiteral("https://remote.example/mcp"), .apiKey = apiKey });
    }

    QTemporaryDir folder;
    InMemoryConnectorSecrets secrets;
    ConnectorStore store { folder.filePath(QStringLiteral("connectors.json")), secrets };
    AppDirectory directory;
    // Taken from the front, one for each connection made. When the queue is empty a connection
    // keeps its defaults, an empty tool list without an error, which makes a connector ready.
    QList<std::function<void(FakeConnection&)>> setUps;
    // Shares ownership with the hub, so references a test takes to a connection stay valid after
    // the hub has dropped it.
    QList<std::shared_ptr<FakeConnection>> made;
    // Gets one entry for each sign-in started, even when there is no metadata, so its size counts
    // the sign-ins.
    QList<std::optional<QUrl>> signInMetadata;
    // Cancelled unless a test says otherwise, so an unplanned sign-in brings no tokens.
    ConnectorSignIn::Result signInResult { OAuthError(OAuthError::Cancelled {}) };
    std::optional<OneShot<bool>> signInGate;
    int changes = 0;

    // What the hub, or a hub made anew as at a restart, works with: the
    // test's store, or one read anew from its file.
    CustomConnectorHub::Dependencies dependencies(ConnectorStore* reread = nullptr)
    {
        return {
        .store = reread ? *reread : store,
        .makeConnection = [this](const CustomConnector&) -> std::shared_ptr<MCPConnecting> {
            // The connector asked for is ignored; the order in which connections are made decides
            // which set-up goes where. Queue set-ups in the order of the checks.
            auto connection = std::make_shared<FakeConnection>();
            if (!setUps.isEmpty())
                setUps.takeFirst()(*connection);
            made.append(connection);
            return connection;
        },
        .signIn = [this](CustomConnector, std::optional<QUrl> metadata, std::optional<OAuthClient>)
            -> QCoro::Task<ConnectorSignIn::Result> {
            // Noted before the gate, so a test can wait for the sign-in to have started while it
            // is still open.
            signInMetadata.append(metadata);
            if (signInGate)
                co_await *signInGate;
            co_return signInResult;
        },
        .directory = directory,
        };
    }

    // Declared last because dependencies() refers to the members above: they have to exist before
    // the hub is built and outlive it when the fixture is destroyed.
    CustomConnectorHub hub { dependencies() };
};

// Every toolkit's actions, as "slug:action".
QStringList actionsOf(const CustomConnectorHub& hub)
{
    // Follows the order of the toolkits and of their tools, so comparing two of these lists
    // compares the order as well as the names.
    QStringList all;
    for (const LocalToolkitEntry& toolkit : hub.toolkits()) {
        for (const LocalTool& tool : toolkit.tools)
            all.append(toolkit.slug + u':' + tool.action);
    }
    return all;
}

TEST_F(CustomConnectorHubTest, ACheckGivesTheNamedToolsUniqueActions)
{
    // Of the five entries, the one with an empty name and the one without a name are left out.
    // "search" and "Search!" both become MCP_LOCAL_SEARCH, so the second is numbered, and with
    // "post" that leaves three tools.
    nextConnection([](FakeConnection& connection) {
        connection.tools = [] {
            return toolList(R"([{"name":"search","annotations":{"readOnlyHint":true}},{"name":""},{"title":"no name"},
                {"name":"Search!"},{"name":"post"}])");
        };
    });
    const QUuid id = addCommand();

    EXPECT_EQ(hub.status(id), readyStatus());
    QStringList actions;
    // Held in a variable because the loop below refers to a part of it; looping over the tools of
    // a temporary would leave that reference dangling.
    const QList<LocalToolkitEntry> toolkits = hub.toolkits();
    for (const LocalTool& tool : toolkits.front().tools)
        actions.append(tool.action);
    EXPECT_EQ(actions, (QStringList { QStringLiteral("MCP_LOCAL_SEARCH"), QStringLiteral("MCP_LOCAL_SEARCH_2"),
                           QStringLiteral("MCP_LOCAL_POST") }));
    EXPECT_EQ(hub.toolCount(QStringLiteral("mcp_local")), 3);
    EXPECT_EQ(directory.name(QStringLiteral("mcp_local")), QStringLiteral("Local"));
    EXPECT_GT(changes, 0);

    // Unique across connectors too: "GitHub" with issues_list and "GitHub
    // Issues" with list would both be MCP_GITHUB_ISSUES_LIST; the one added
    // later is numbered, and stays so when it is checked again.
    const auto githubTools = [](FakeConnection& connection) {
        connection.tools = [] { return toolList(R"([{"name":"issues_list"}])"); };
    };
    nextConnection(githubTools);
    const QUuid github = addCommand(QStringLiteral("GitHub"));
    const auto issuesTools = [](FakeConnection& connection) {
        connection.tools = [] { return toolList(R"([{"name":"list"},{"name":"get"}])"); };
    };
    nextConnection(issuesTools);
    const QUuid issues = addCommand(QStringLiteral("GitHub Issues"));
    // The hub uses the connection from the add again, so no new set-up is queued. The second check
    // must not move the name on to another number.
    runAsync(hub.check(issues, false));
    const QStringList all = actionsOf(hub);
    EXPECT_TRUE(all.contains(QStringLiteral("mcp_github:MCP_GITHUB_ISSUES_LIST"))) << all.join(u' ').toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("mcp_github_issues:MCP_GITHUB_ISSUES_LIST_2"))) << all.join(u' ').toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("mcp_github_issues:MCP_GITHUB_ISSUES_GET"))) << all.join(u' ').toStdString();

    // After a restart whose checks end the other way round, every action
    // keeps its name, so that one a routine or the model kept still reaches
    // the same app.
    CustomConnectorHub restarted { dependencies() };
    // GitHub Issues is checked first this time. If names went by the order in which checks end, it
    // would now take MCP_GITHUB_ISSUES_LIST and GitHub would get the number. The new hub makes its
    // own connections, so each check needs its set-up queued again.
    nextConnection(issuesTools);
    runAsync(restarted.check(issues, false));
    nextConnection(githubTools);
    runAsync(restarted.check(github, false));
    nextConnection([](FakeConnection& connection) {
        connection.tools = [] { return toolList(R"([{"name":"search"},{"name":"Search!"},{"name":"post"}])"); };
    });
    runAsync(restarted.check(id, false));
    EXPECT_EQ(actionsOf(restarted), all);
}

// A restart where the first connector's check has not ended, or fails, or
// times out, while the second one's has ended: each action name the model
// may have kept reaches the same app as before, or finds it not connected;
// none reaches the other app.
TEST_F(CustomConnectorHubTest, ActionNamesKeptAcrossARestartReachTheSameAppWhateverItsCheckDoes)
{
    const auto githubTools = [](FakeConnection& connection) {
        connection.tools = [] { return toolList(R"([{"name":"issues_list"}])"); };
    };
    const auto issuesTools = [](FakeConnection& connection) {
        connection.tools = [] { return toolList(R"([{"name":"list"},{"name":"get"}])"); };
    };
    nextConnection(githubTools);
    const QUuid github = addCommand(QStringLiteral("GitHub"));
    nextConnection(issuesTools);
    const QUuid issues = addCommand(QStringLiteral("GitHub Issues"));
    // The names that the model or a routine could have kept, which each restart below has to
    // reproduce.
    const QStringList before = actionsOf(hub);
    ASSERT_TRUE(before.contains(QStringLiteral("mcp_github:MCP_GITHUB_ISSUES_LIST"))) << before.join(u' ').toStdString();

    // The rows differ in GitHub's check alone; the check of GitHub Issues succeeds each time.
    const struct {
        const char* name;
        std::function<void(FakeConnection&)> github;
    } restarts[] = {
        { "its check not ended", [githubTools](FakeConnection& connection) {
             githubTools(connection);
             connection.gate = OneShot<bool>();
         } },
        { "unreachable", [](FakeConnection& connection) { connection.tools = failing(MCPError::NotSent {}); } },
        { "timed out", [](FakeConnection& connection) { connection.tools = failing(MCPError::TimedOut {}); } },
    };
    for (const auto& restart : restarts) {
        SCOPED_TRACE(restart.name);
        // Read anew from the file, so the names the restarted hub knows come from what was saved
        // and not from the first store's memory.
        ConnectorStore reread(folder.filePath(QStringLiteral("connectors.json")), secrets);
        CustomConnectorHub restarted { dependencies(&reread) };
        // The actions are there from the saved tool names, before any connection has been made.
        EXPECT_EQ(actionsOf(restarted), before) << "before any check ends";
        nextConnection(issuesTools);
        runAsync(restarted.check(issues, false));
        nextConnection(restart.github);
        // Not waited for, since in the first row it hangs at its gate. The task runs up to its
        // first wait before the call returns, so GitHub's connection is already the last one made.
        auto checking = restarted.check(github, false);
        FakeConnection& githubConnection = *made.last();
        EXPECT_FALSE(restarted.status(github).is<LocalToolStatus::Ready>());
        // GitHub's action is still listed while GitHub is not ready. Dropping it would free the
        // name for GitHub Issues.
        EXPECT_EQ(actionsOf(restarted), before);

        FakeAppActionServer server;
        testing::FakeAppNames names { directory };
        AppActionRouter router { { server, restarted, [] { return false; }, names } };
        // The connection before GitHub's, because GitHub Issues was checked first.
        FakeConnection& issuesConnection = *made[made.size() - 2];
        // The name without a number belongs to GitHub, so the answer is that mcp_github is not
        // connected. It must not fall through to the other app, whose tool "list" would give the
        // same name.
        EXPECT_EQ(runAsync(router.runAction(QStringLiteral("MCP_GITHUB_ISSUES_LIST"), {}, true)),
            AppActionOutcome { AppActionOutcome::NotConnected { QStringLiteral("mcp_github") } });
        // The numbered name reaches GitHub Issues and is translated back to its own tool name,
        // "list". The fake's default answer is an empty value, hence a success with an empty text.
        EXPECT_EQ(runAsync(router.runAction(QStringLiteral("MCP_GITHUB_ISSUES_LIST_2"), {}, true)),
            (AppActionOutcome { AppActionOutcome::Result { true, QString() } }));
        EXPECT_EQ(issuesConnection.calls, QStringList { QStringLiteral("list") });
        EXPECT_TRUE(githubConnection.calls.isEmpty());
        // Neither action may be handed on to the app action server either.
        EXPECT_TRUE(server.runs.isEmpty());

        // Lets the held check finish before the hub it works on goes out of scope at the end of
        // this round. The other rows have no gate.
        if (githubConnection.gate)
            githubConnection.gate->resolve(true);
        runAsync(std::move(checking));
    }
}

TEST_F(CustomConnectorHubTest, OneCheckRunsAtATimeAndAReadyConnectorStaysReadyDuringIt)
{
    const QUuid id = addCommand();
    ASSERT_EQ(hub.status(id), readyStatus());
    FakeConnection& connection = *made.front();
    // Set after the add's own check has ended, so it holds the next listing and not that one.
    connection.gate = OneShot<bool>();

    auto first = hub.check(id, false);
    // Asked for while the first is still waiting, so it joins that check. A listing of its own
    // would bring the count to three: one from the add and two from here.
    auto second = hub.check(id, false);
    // A new check does not put a ready connector back to Checking, so its tools stay usable while
    // the listing runs.
    EXPECT_EQ(hub.status(id), readyStatus());
    connection.gate->resolve(true);
    runAsync(std::move(first));
    runAsync(std::move(second));
    EXPECT_EQ(connection.lists, 2) << "the add's check, then one shared check";
}

// What a failed check shows; the tools go either way.
TEST_F(CustomConnectorHubTest, AFailedCheckSaysWhy)
{
    const QUrl metadata(QStringLiteral("https://remote.example/.well-known/oauth-protected-resource"));
    const struct {
        const char* name;
        // The same refusal reads differently by this flag: Unauthorized with a key gives
        // TokenRejected, without one SignIn.
        bool hasKey;
        std::function<std::vector<JSONValue>()> tools;
        LocalToolStatus status;
    } cases[] = {
        { "a refused key", true, failing(MCPError::Unauthorized {}), { LocalToolStatus::TokenRejected {} } },
        { "a forbidden key", true, failing(MCPError::Forbidden {}), { LocalToolStatus::TokenRejected {} } },
        { "forbidden without a key", false, failing(MCPError::Forbidden {}), failed(u"The server refused access.") },
        { "a sign-in needed", false, failing(MCPError::Unauthorized { metadata }), { LocalToolStatus::SignIn {} } },
        { "a command that stopped", false, failing(MCPError::Stopped { QStringLiteral("zsh: command not found: nope") }),
            failed(u"The command stopped: zsh: command not found: nope") },
        { "a command that stopped silently", false, failing(MCPError::Stopped {}), failed(u"The command stopped.") },
        { "never sent", false, failing(MCPError::NotSent {}), failed(u"The server didn't answer.") },
        { "the server's own error", false, failing(MCPError::Rpc { -1, QStringLiteral("Bad tool list") }), failed(u"Bad tool list") },
        { "not streamable", false, failing(MCPError::NotStreamable {}), failed(u"This server doesn't speak streamable HTTP.") },
        { "no answer in time", false, failing(MCPError::TimedOut {}), failed(u"The server didn't answer.") },
        { "anything else", false, []() -> std::vector<JSONValue> { throw std::runtime_error("odd"); },
            failed(u"The server didn't answer.") },
    };
    for (const auto& test : cases) {
        const QUuid id = addServer(test.hasKey ? QStringLiteral("key") : QString());
        FakeConnection& connection = *made.last();
        // Set after the add, whose own check succeeded with the default empty list. The failure
        // then comes from the check below, which is told not to sign in, whereas a refusal during
        // the add would start a sign-in.
        connection.tools = test.tools;
        runAsync(hub.check(id, false));
        EXPECT_EQ(hub.status(id), test.status) << test.name;
        EXPECT_EQ(hub.toolCount(store.connectors().last().slug), 0) << test.name;
        // Leaves the store empty, so the next row's server is the only connector and the last one
        // in the list.
        runAsync(hub.remove(id));
    }
    EXPECT_TRUE(signInMetadata.isEmpty()) << "checks not asked to sign in never do";
}

TEST_F(CustomConnectorHubTest, AnAddedServerThatAsksForASignInGetsOneAndIsCheckedAgain)
{
    const QUrl metadata(QStringLiteral("https://remote.example/.well-known/oauth-protected-resource"));
    // Two set-ups are queued because the sign-in leads to a second connection: the first refuses
    // and names the metadata address, the second lists one tool.
    nextConnection([metadata](FakeConnection& connection) { connection.tools = failing(MCPError::Unauthorized { metadata }); });
    nextConnection([](FakeConnection& connection) { connection.tools = [] { return toolList(R"([{"name":"greet"}])"); }; });
    signInResult = signedInState();

    const QUuid id = addServer();

    // Exactly one sign-in ran, and it was given the metadata address from the refusal.
    EXPECT_EQ(signInMetadata, (QList<std::optional<QUrl>> { metadata }));
    EXPECT_EQ(runAsync(store.secrets(id)).oauth, signedInState());
    EXPECT_TRUE(made.front()->closed) << "the connection that was refused is replaced";
    EXPECT_EQ(hub.status(id), readyStatus());
    EXPECT_EQ(hub.toolCount(QStringLiteral("mcp_remote")), 1);
}

// How a sign-in ends, and when none starts.
TEST_F(CustomConnectorHubTest, SignInsEndInAStatusAndSomeNeverStart)
{
    // Three endings lead back to SignIn, where the user can simply try again. The others are shown
    // as failures, and a missing client registration gets a message of its own.
    const struct {
        const char* name;
        OAuthError error;
        LocalToolStatus status;
    } endings[] = {
        { "cancelled", OAuthError(OAuthError::Cancelled {}), { LocalToolStatus::SignIn {} } },
        { "timed out", OAuthError(OAuthError::TimedOut {}), { LocalToolStatus::SignIn {} } },
        { "state mismatch", OAuthError(OAuthError::StateMismatch {}), { LocalToolStatus::SignIn {} } },
        { "no registration", OAuthError(OAuthError::NoRegistration {}), failed(u"This server needs a client ID Velkin doesn't have.") },
        { "no PKCE", OAuthError(OAuthError::NoPKCE {}), failed(u"Sign-in didn't finish.") },
        { "failed", OAuthError::failed(QStringLiteral("boom")), failed(u"Sign-in didn't finish.") },
    };
    for (const auto& test : endings) {
        // One set-up is enough, as a sign-in that fails does not lead to another listing.
        nextConnection([](FakeConnection& connection) { connection.tools = failing(MCPError::Unauthorized {}); });
        signInResult = test.error;
        const QUuid id = addServer();
        EXPECT_EQ(hub.status(id), test.status) << test.name;
        // A failed sign-in must leave no tokens behind, whatever its status says.
        EXPECT_FALSE(runAsync(store.secrets(id)).oauth) << test.name;
        runAsync(hub.remove(id));
    }

    // Counted here because the rows above each started a sign-in; what matters is that the number
    // does not grow.
    const qsizetype asked = signInMetadata.size();
    const QUuid local = addCommand();
    const QUuid keyed = addServer(QStringLiteral("key"));
    // None of the three can sign in: the first is a command, the second uses a key, and the third
    // id has no connector.
    runAsync(hub.signIn(local));
    runAsync(hub.signIn(keyed));
    runAsync(hub.signIn(QUuid::createUuid()));
    EXPECT_EQ(signInMetadata.size(), asked);
}

// Results that arrive after the connector was saved, removed or stopped
// change nothing: not its status, not its secrets.
TEST_F(CustomConnectorHubTest, LateResultsChangeNothing)
{
    const QUuid id = addCommand();
    FakeConnection& old = *made.last();
    old.gate = OneShot<bool>();
    old.tools = failing(MCPError::Stopped { QStringLiteral("late") });
    // Held at the gate with a failure prepared, so its result is still to come when the connector
    // is saved.
    auto late = hub.check(id, false);
    // The save closes the old connection and checks through a new one, which has the default
    // answers and so ends ready.
    runAsync(hub.save(id, { .name = QStringLiteral("Local"), .isCommand = true, .command = QStringLiteral("run2") }));
    EXPECT_TRUE(old.closed);
    // Opened after the save has finished. If the old check's result were still accepted, the
    // status would now be the failure "late".
    old.gate->resolve(true);
    runAsync(std::move(late));
    EXPECT_EQ(hub.status(id), readyStatus()) << "the check after the save decided";

    // A sign-in that ends after the connector went saves nothing.
    nextConnection([](FakeConnection& connection) { connection.tools = failing(MCPError::Unauthorized {}); });
    signInGate = OneShot<bool>();
    signInResult = signedInState();
    auto adding = hub.add({ .name = QStringLiteral("Remote"), .url = QStringLiteral("https://remote.example/mcp") });
    // The add is still running, so the test has to wait until the sign-in has begun; removing the
    // connector sooner would not test an open one.
    ASSERT_TRUE(runUntil([this] { return !signInMetadata.isEmpty(); }));
    const QUuid remote = store.connectors().last().id;
    runAsync(hub.remove(remote));
    signInGate->resolve(true);
    runAsync(std::move(adding));
    // The sign-in did succeed, but for a connector that is gone. Saving its tokens would leave
    // secrets that no record points to.
    EXPECT_FALSE(secrets.holds(remote));
    EXPECT_EQ(hub.toolkits().size(), 1);

    // After a stop every connector is being checked again, with its tools.
    made.last()->gate = OneShot<bool>();
    auto stopped = hub.check(id, false);
    runAsync(hub.stopAll());
    EXPECT_EQ(hub.status(id), checking());
    made[made.size() - 1]->gate->resolve(true);
    runAsync(std::move(stopped));
    EXPECT_EQ(hub.status(id), checking()) << "the stopped check's result was dropped";
}

// What a failed tool call gives back, and which failures change the status.
TEST_F(CustomConnectorHubTest, ToolCallsTurnFailuresIntoOutcomes)
{
    // The action is the name the model uses; the second value is the server's own name for the
    // tool, and that is what the connection must receive.
    const LocalTool tool { QStringLiteral("MCP_REMOTE_POST"), QStringLiteral("post"), QStringLiteral("Post") };
    const struct {
        const char* name;
        bool hasKey;
        std::function<JSONValue(const QString&)> answer;
        LocalCallOutcome outcome;
        // Empty means that the status stays as it was before the call. A forbidden call is such a
        // case even with a key, though the same error during a check gives TokenRejected: one
        // refused tool says nothing about the rest.
        std::optional<LocalToolStatus> status;
    } cases[] = {
        { "a result", false, [](const QString&) { return JSONText::read(R"({"content":[{"type":"text","text":"posted"}]})"); },
            { LocalCallOutcome::Result { true, QStringLiteral("posted") } }, std::nullopt },
        { "forbidden", true, [](const QString&) -> JSONValue { throw MCPError(MCPError::Forbidden {}); },
            { LocalCallOutcome::Result { false, QStringLiteral("The server refused access.") } }, std::nullopt },
        { "a refused key", true, [](const QString&) -> JSONValue { throw MCPError(MCPError::Unauthorized {}); },
            { LocalCallOutcome::Result { false, QStringLiteral("Remote refused its key; ask the user to update it in Settings.") } },
            LocalToolStatus { LocalToolStatus::TokenRejected {} } },
        { "the server's error", false, [](const QString&) -> JSONValue { throw MCPError(MCPError::Rpc { 1, QStringLiteral("No such post") }); },
            { LocalCallOutcome::Result { false, QStringLiteral("No such post") } }, std::nullopt },
        { "a sign-in needed", false, [](const QString&) -> JSONValue { throw MCPError(MCPError::Unauthorized {}); },
            { LocalCallOutcome::SignIn {} }, LocalToolStatus { LocalToolStatus::SignIn {} } },
        { "no answer", false, [](const QString&) -> JSONValue { throw MCPError(MCPError::TimedOut {}); },
            { LocalCallOutcome::Unreachable {} }, std::nullopt },
        { "anything else", false, [](const QString&) -> JSONValue { throw std::runtime_error("odd"); },
            { LocalCallOutcome::Unreachable {} }, std::nullopt },
    };
    for (const auto& test : cases) {
        // The add's check fails on purpose, which gives each row a known status, "The command
        // stopped.", to tell a changed status from an unchanged one.
        nextConnection([](FakeConnection& connection) { connection.tools = failing(MCPError::Stopped {}); });
        const QUuid id = addServer(test.hasKey ? QStringLiteral("key") : QString());
        // The hub calls through the connection that the failed check left, so the answer is set on
        // that one.
        made.last()->answer = test.answer;
        EXPECT_EQ(runAsync(hub.call(QStringLiteral("mcp_remote"), tool, {})), test.outcome) << test.name;
        EXPECT_EQ(made.last()->calls, QStringList { QStringLiteral("post") }) << "a failed connector is still called";
        EXPECT_EQ(hub.status(id), test.status.value_or(failed(u"The command stopped."))) << test.name;
        runAsync(hub.remove(id));
    }
    // A slug that no connector has gives the same outcome as a server that does not answer, not an
    // error.
    EXPECT_EQ(runAsync(hub.call(QStringLiteral("mcp_nobody"), tool, {})), LocalCallOutcome { LocalCallOutcome::Unreachable {} });
}

TEST_F(CustomConnectorHubTest, TheVaultComesLastAndWorksOffTheMainThread)
{
    QTemporaryDir vault;
    QFile note(vault.filePath(QStringLiteral("Hello.md")));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("Hi there");
    // Closed before the vault is read, so that the text is in the file and not still in a buffer.
    note.close();
    // Without another connector in the list, coming last would prove nothing.
    addCommand();

    runAsync(hub.setObsidianVault(vault.path()));
    QList<LocalToolkitEntry> toolkits = hub.toolkits();
    ASSERT_EQ(toolkits.size(), 2);
    EXPECT_EQ(toolkits.last().slug, QStringLiteral("obsidian"));
    EXPECT_EQ(toolkits.last().status, readyStatus());
    EXPECT_EQ(directory.name(QStringLiteral("obsidian")), QStringLiteral("Obsidian"));
    // Picked by position, so this depends on the order of ObsidianTools::all(): the second entry
    // has to be the tool that reads a note.
    const LocalTool read = ObsidianTools::all()[1];
    // The note is asked for as "Hello" and found as Hello.md, so the extension may be left out.
    EXPECT_EQ(runAsync(hub.call(QStringLiteral("obsidian"), read, { { QStringLiteral("path"), "Hello" } })),
        (LocalCallOutcome { LocalCallOutcome::Result { true, QStringLiteral("Hi there") } }));

    // A vault whose folder is missing keeps its entry and shows why it fails; it is not dropped
    // from the list.
    runAsync(hub.setObsidianVault(vault.filePath(QStringLiteral("gone"))));
    EXPECT_EQ(hub.toolkits().last().status, failed(ObsidianTools::missingVault));

    // Without a path the entry goes altogether, and its name leaves the directory with it. The
    // command connector is the one toolkit left.
    runAsync(hub.setObsidianVault(std::nullopt));
    EXPECT_EQ(hub.toolkits().size(), 1);
    EXPECT_FALSE(directory.name(QStringLiteral("obsidian")));
    // After that, a call to the vault is treated like one to an unknown slug.
    EXPECT_EQ(runAsync(hub.call(QStringLiteral("obsidian"), read, {})), LocalCallOutcome { LocalCallOutcome::Unreachable {} });
}

} // namespace
} // namespace velkin
