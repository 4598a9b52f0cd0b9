/*
 * Runs whole sign-in attempts and checks their outcome and what each step was given. The runner
 * asks whether the server is reachable, makes a state and a verifier, opens the sheet at an
 * address with the state and the verifier's challenge, checks the callback, redeems its ticket and
 * saves the session. Reachability, sheet and saving are played by the fixture, while the redeem
 * goes through the real client and transport to the fake server. Tests set the fixture's fields
 * before the run and read its records afterwards.
 */
#include "Core/JSON/JSONText.h"
#include "Providers/AuthClient.h"
#include "Providers/SignInRunner.h"
#include "ServerFixture.h"
#include "TestSupport/LogCapture.h"

#include <QUrlQuery>


namespace velkin {
namespace {

using Outcome = SignInOutcome;

Outcome failed(SignInFailure failure) { return { Outcome::Failed { failure } }; }

// The example verifier of RFC 7636. RedeemsTheTicketAndSavesTheSession expects its challenge as a
// literal, so the two must change together.
const QString rfcVerifier = QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk");
const QByteArray signInAnswer = R"({"token":"tok-1","user":{"email":"ada@example.com","name":"Ada"}})";

// A runner whose redeem goes through the real client to the fake server and
// whose sheet answers as the test scripts it, recording what it was given.
class SignInRunnerTest : public ServerFixture {
protected:
    // What the sheet answers for its start address; by default the server's
    // redirect with the state it was given and the ticket "TK".
    std::function<WebSheetResult(const QUrl&)> sheetAnswer = [](const QUrl& start) {
        const QString state = QUrlQuery(start).queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
        // The state was decoded when read, so it is encoded again; a character such as & in it
        // would otherwise cut the callback's query short.
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(state));
        return WebSheetResult { WebSheetResult::Callback {
            QStringLiteral("velkin://signed-in?ticket=TK&state=") + encoded } };
    };
    bool reachable = true;
    QList<QUrl> sheets;
    QList<SignedInSession> saved;
    // Only the scripted makers count; with runner(true) both stay 0.
    int madeStates = 0;
    int madeVerifiers = 0;

    // The callbacks capture the fixture and read its fields when called, so a test may change them
    // until the run, and the runner must not outlive the fixture. With defaultMakers the runner
    // keeps its own makers, whose values differ from run to run.
    SignInRunner runner(bool defaultMakers = false)
    {
        SignInRunner made(
            base(),
            [this]() -> QCoro::Task<bool> { co_return reachable; },
            [this](QUrl start) -> QCoro::Task<WebSheetResult> {
                sheets.append(start);
                co_return sheetAnswer(start);
            },
            [transport = transport](QString ticket, QString verifier) {
                return AuthClient(transport).redeem(std::move(ticket), std::move(verifier));
            },
            [this](SignedInSession session) { saved.append(std::move(session)); });
        if (!defaultMakers) {
            made.makeState = [this] { ++madeStates; return QStringLiteral("STATE"); };
            made.makeVerifier = [this] { ++madeVerifiers; return rfcVerifier; };
        }
        return made;
    }

    // In run(runner()) the argument is a temporary that lives until this call returns. The task is
    // therefore run to its end here and not handed back, as it would outlast the runner it works
    // on.
    Outcome run(const SignInRunner& made) { return runAsync(made.run(), std::chrono::seconds(10)); }
};

TEST_F(SignInRunnerTest, AnUnreachableServerEndsTheAttemptBeforeAnythingElse)
{
    reachable = false;
    EXPECT_EQ(run(runner()), failed(SignInFailure::ServerUnreachable));
    // The probe comes first: no state or verifier is made for an attempt that cannot go on.
    EXPECT_EQ(madeStates + madeVerifiers, 0);
    EXPECT_TRUE(sheets.isEmpty());
    EXPECT_TRUE(server->requests().isEmpty());
    EXPECT_TRUE(saved.isEmpty());
}

TEST_F(SignInRunnerTest, RedeemsTheTicketAndSavesTheSession)
{
    server->answer("POST", QStringLiteral("/v1/auth/session"), FakeAnswer::json(200, signInAnswer));
    EXPECT_EQ(run(runner()), Outcome { Outcome::Succeeded {} });

    // Fatal, because front() on an empty list is undefined.
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets.front(),
        AuthClient::startURL(
            base(), QStringLiteral("STATE"), QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM")));
    const Account ada { QStringLiteral("ada@example.com"), QStringLiteral("Ada") };
    EXPECT_EQ(saved, (QList<SignedInSession> { { QStringLiteral("tok-1"), ada } }));
    // Compared as parsed JSON, so the spacing of the body does not matter.
    EXPECT_EQ(JSONText::read(server->last().body),
        JSONValue::object({ { QStringLiteral("ticket"), "TK" }, { QStringLiteral("verifier"), rfcVerifier } }));
}

// The verifier leaves the run only in the body of the redeem request: never
// in the sheet's address, any request address or header, or the log. The
// default makers give a fresh state and a different verifier, whose
// challenge is the one the sheet was shown.
TEST_F(SignInRunnerTest, TheVerifierTravelsOnlyInTheRedeemBody)
{
    server->answer("POST", QStringLiteral("/v1/auth/session"), FakeAnswer::json(200, signInAnswer));
    // Must exist before the run to catch the lines logged during it.
    LogCapture log;
    EXPECT_EQ(run(runner(true)), Outcome { Outcome::Succeeded {} });

    ASSERT_EQ(sheets.size(), 1);
    const QUrlQuery query(sheets.front());
    const QString state = query.queryItemValue(QStringLiteral("state"));
    const QString challenge = query.queryItemValue(QStringLiteral("challenge"));
    ASSERT_EQ(server->requests().size(), 1);
    const ReceivedRequest& redeem = server->requests().front();
    // A verifier that is not a string becomes an empty one, which the length check below reports.
    const QString verifier = JSONText::read(redeem.body).member(u"verifier")->string().value_or(QString());

    // 32 bytes in base64url without padding take 43 characters: 256 bits at 6 per character,
    // rounded up.
    EXPECT_EQ(verifier.size(), 43);
    EXPECT_EQ(state.size(), 43);
    EXPECT_NE(verifier, state);
    EXPECT_EQ(AuthClient::challenge(verifier), challenge);
    EXPECT_FALSE(sheets.front().toString().contains(verifier));
    EXPECT_FALSE(redeem.url.toString().contains(verifier));
    for (const auto& [name, value] : redeem.headers)
        EXPECT_FALSE(QString::fromUtf8(value).contains(verifier)) << name.toStdString();
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains(verifier)) << line.toStdString();
}

TEST_F(SignInRunnerTest, TheSheetAndTheCallbackCanEndTheAttempt)
{
    struct Case {
        const char* name;
        WebSheetResult sheet;
        Outcome expected;
    };
    const auto callback = [](const char* url) {
        return WebSheetResult { WebSheetResult::Callback { QString::fromUtf8(url) } };
    };
    // A ticket counts only with the run's own state: OTHER or none ends in Failed. The reason on
    // the failure page is heeded even without a state, as the expired case shows. The last case
    // has the right host, state and ticket, and fails by its scheme alone.
    const Case cases[] = {
        { "closed", { WebSheetResult::Cancelled {} }, { Outcome::Cancelled {} } },
        { "did not start", { WebSheetResult::Failed {} }, failed(SignInFailure::Failed) },
        { "wrong state", callback("velkin://signed-in?state=OTHER&ticket=TK"), failed(SignInFailure::Failed) },
        { "no state", callback("velkin://signed-in?ticket=TK"), failed(SignInFailure::Failed) },
        { "expired", callback("velkin://sign-in-failed?reason=expired"), failed(SignInFailure::Expired) },
        { "cancelled on the page", callback("velkin://sign-in-failed?state=STATE&reason=cancelled"),
            { Outcome::Cancelled {} } },
        { "not set up", callback("velkin://sign-in-failed?state=STATE&reason=not_configured"),
            failed(SignInFailure::NotConfigured) },
        { "other scheme", callback("https://signed-in?state=STATE&ticket=TK"), failed(SignInFailure::Failed) },
    };
    // A redeem would succeed if it were reached, so the empty request list below proves that these
    // attempts stop before it.
    server->answer("POST", QStringLiteral("/v1/auth/session"), FakeAnswer::json(200, signInAnswer));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sheetAnswer = [c](const QUrl&) { return c.sheet; };
        EXPECT_EQ(run(runner()), c.expected);
    }
    EXPECT_TRUE(server->requests().isEmpty());
    EXPECT_TRUE(saved.isEmpty());
}

// Below HTTP the server was unreachable, a 400 is an expired ticket and
// everything else a failure; nothing is saved.
TEST_F(SignInRunnerTest, RedeemFailuresMapToOutcomes)
{
    struct Case {
        const char* name;
        FakeAnswer answer;
        SignInFailure failure;
    };
    // The 500 carries a complete session, so it is the status that makes it fail. The three
    // answers with status 200 fail by their content: a token that is empty, a user that is
    // missing, a body that does not parse.
    const Case cases[] = {
        { "400", FakeAnswer::json(400, R"({"error":"expired"})"), SignInFailure::Expired },
        { "500", FakeAnswer::json(500, signInAnswer), SignInFailure::Failed },
        { "401", FakeAnswer::json(401, "{}"), SignInFailure::Failed },
        { "empty token", FakeAnswer::json(200, R"({"token":"","user":{"email":"a","name":"b"}})"),
            SignInFailure::Failed },
        { "no user", FakeAnswer::json(200, R"({"token":"tok"})"), SignInFailure::Failed },
        { "not JSON", FakeAnswer::json(200, "<html>"), SignInFailure::Failed },
        { "not HTTP", FakeAnswer { .raw = "garbage\r\n\r\n" }, SignInFailure::ServerUnreachable },
    };
    token = std::nullopt; // nobody is signed in while signing in
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->answer("POST", QStringLiteral("/v1/auth/session"), c.answer);
        EXPECT_EQ(run(runner()), failed(c.failure));
        // Shows that the outcome came after a redeem was sent and not from an earlier step.
        EXPECT_EQ(server->last().path, QStringLiteral("/v1/auth/session"));
    }
    EXPECT_TRUE(saved.isEmpty());
    // The 401 reached the transport's rule with no token on either side.
    EXPECT_EQ(signedOutCalls, 1);
}

TEST_F(SignInRunnerTest, NoServerAtAllIsUnreachable)
{
    QUrl address;
    {
        // Takes a free port and gives it up at the end of the block, which leaves an address where
        // nothing listens.
        FakeVelkinServer gone;
        address = gone.baseURL();
    }
    SignInRunner made = runner();
    // Only the redeem is replaced. The reachability check and the sheet still succeed, so the
    // outcome comes from the refused connection.
    made.redeem = [this, address](QString ticket, QString verifier) {
        const auto elsewhere = std::make_shared<ServerTransport>(
            address, [] { return std::optional<QString>(); }, [] {}, loader);
        return AuthClient(elsewhere).redeem(std::move(ticket), std::move(verifier));
    };
    EXPECT_EQ(run(made), failed(SignInFailure::ServerUnreachable));
    EXPECT_TRUE(saved.isEmpty());
}

} // namespace
} // namespace velkin
