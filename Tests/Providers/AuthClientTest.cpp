/*
 * Checks the sign-in client in two ways: static helpers get plain values, and fixture tests run
 * whole calls against a fake server. Failures take two forms. session() and account() throw an
 * AuthError with the status, while checkSession() and deleteAccount() give an outcome value even
 * when no usable answer comes. The fixture's signedOutCalls counts how often the transport
 * reported a refused token, which is how the session tests tell a sign-out from a mere failure.
 */
#include "Core/JSON/JSONText.h"
#include "Providers/AuthClient.h"
#include "Providers/ServerRequest.h"
#include "Providers/StatusCodeError.h"
#include "ServerFixture.h"

#include <QRegularExpression>
#include <QSet>
#include <QUrlQuery>

namespace velkin {
namespace {

const QByteArray sessionAnswer = R"({"token":"tok-1","user":{"email":"ada@example.com","name":"Ada","id":7}})";
// What sessionAnswer decodes to, so the two must change together. The user's id in the answer is
// ignored.
const SignedInSession session { QStringLiteral("tok-1"), { QStringLiteral("ada@example.com"), QStringLiteral("Ada") } };

class AuthClientTest : public ServerFixture {
protected:
    // Every client made here shares the fixture's transport, and with it the count of sign-outs.
    AuthClient client() const { return AuthClient(transport); }
};

TEST(AuthClientStaticTest, MakeStateGivesDistinct43CharacterBase64UrlTexts)
{
    // Unpadded base64url text of 43 characters is what 32 bytes give: 256 bits at 6 bits a
    // character need 42.67, rounded up. The anchors make the pattern cover the whole text, and its
    // alphabet needs no escaping in a query.
    const QRegularExpression base64Url(QStringLiteral("^[A-Za-z0-9_-]{43}$"));
    // A set drops duplicates, so 50 entries at the end mean that no two states were equal.
    QSet<QString> seen;
    for (int i = 0; i < 50; ++i) {
        const QString state = AuthClient::makeState();
        EXPECT_TRUE(base64Url.match(state).hasMatch()) << state.toStdString();
        seen.insert(state);
    }
    EXPECT_EQ(seen.size(), 50);
}

TEST(AuthClientStaticTest, ChallengeOfTheExampleVerifierOfRfc7636)
{
    // By the S256 method of that standard the challenge is the SHA-256 of the verifier in unpadded
    // base64url. A known pair pins down the hash, the alphabet and the missing padding at once.
    EXPECT_EQ(AuthClient::challenge(QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk")),
        QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
}

TEST(AuthClientStaticTest, StartURLCarriesStateThenChallengeAndNothingElse)
{
    // The base has a path of its own, which must stay in front of the added one. The state holds a
    // space and an ampersand: unescaped, the ampersand would split it into two query items.
    const QUrl url = AuthClient::startURL(QUrl(QStringLiteral("https://velkin.example/api")), QStringLiteral("s t&x"),
        QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
    EXPECT_EQ(url.adjusted(QUrl::RemoveQuery), QUrl(QStringLiteral("https://velkin.example/api/v1/auth/google/start")));
    // Comparing the decoded list as a whole checks the values, their order and that no third item
    // is present.
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    const QList<QPair<QString, QString>> expected {
        { QStringLiteral("state"), QStringLiteral("s t&x") },
        { QStringLiteral("challenge"), QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM") },
    };
    EXPECT_EQ(items, expected);
}

TEST_F(AuthClientTest, RedeemSendsTicketAndVerifierAndGivesTheSession)
{
    // Built only for the time-out check; redeem() makes and sends its own request.
    const HTTPRequest request = AuthClient::sessionRequest(base(), QStringLiteral("TK"), QStringLiteral("VF"));
    EXPECT_EQ(request.timeout, 10);
    server->answer("POST", QStringLiteral("/v1/auth/session"), FakeAnswer::json(200, sessionAnswer));

    EXPECT_EQ(runAsync(client().redeem(QStringLiteral("TK"), QStringLiteral("VF"))), session);

    const ReceivedRequest& sent = server->last();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.header("Content-Type"), "application/json");
    EXPECT_EQ(JSONText::read(sent.body),
        JSONValue::object({ { QStringLiteral("ticket"), "TK" }, { QStringLiteral("verifier"), "VF" } }));
}

TEST_F(AuthClientTest, MeGetsTheSignedInAccount)
{
    EXPECT_EQ(AuthClient::meRequest(base()).timeout, 5);
    // The plan is an unknown member and must not stop the account from being read.
    server->answer("GET", QStringLiteral("/v1/me"),
        FakeAnswer::json(200, R"({"email":"ada@example.com","name":"Ada","plan":"free"})"));

    EXPECT_EQ(runAsync(client().me()), (Account { QStringLiteral("ada@example.com"), QStringLiteral("Ada") }));

    const ReceivedRequest& sent = server->last();
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.path, QStringLiteral("/v1/me"));
    EXPECT_EQ(sent.header("Authorization"), "Bearer T");
    EXPECT_TRUE(sent.body.isEmpty());
    EXPECT_FALSE(sent.hasHeader("Content-Type"));
}

// Anything but a 2xx with a usable body is an AuthError with the status, a
// 2xx that cannot be used included.
TEST(AuthClientStaticTest, UnusableAnswersAreAuthErrorsWithTheirStatus)
{
    struct Case {
        int status;
        QByteArray body;
    };
    // The first two rows carry a usable body, so the status alone has to refuse them. In the rows
    // with a 2xx the body is at fault: a token that is empty, null or a number, a user that is
    // missing or has no name, or no JSON at all. The error keeps the 2xx status, so the 201 row
    // must report 201.
    const Case sessionCases[] = {
        { 400, sessionAnswer },
        { 500, sessionAnswer },
        { 200, R"({"token":"","user":{"email":"a","name":"b"}})" },
        { 200, R"({"token":"tok"})" },
        { 200, R"({"token":"tok","user":{"email":"a"}})" },
        { 200, R"({"token":null,"user":{"email":"a","name":"b"}})" },
        { 201, R"({"token":5,"user":{"email":"a","name":"b"}})" },
        { 200, "not json" },
        { 204, "" },
    };
    for (const Case& c : sessionCases) {
        SCOPED_TRACE(c.body.toStdString());
        try {
            AuthClient::session(c.body, c.status);
            // Without this line a body that was accepted would skip the handler and the case would
            // pass unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const AuthError& error) {
            EXPECT_EQ(error.statusCode(), c.status);
            EXPECT_EQ(error.message(), QStringLiteral("The server answered %1").arg(c.status));
        }
    }
    // The counterpart to the refusals: a 201 with a good body is accepted, so success is not
    // limited to 200.
    EXPECT_EQ(AuthClient::session(sessionAnswer, 201), session);

    const Case accountCases[] = {
        { 500, R"({"email":"a","name":"b"})" },
        { 403, R"({"email":"a","name":"b"})" },
        { 200, R"({"email":"a"})" },
        { 200, R"({"email":"a","name":3})" },
        { 200, "[]" },
    };
    for (const Case& c : accountCases) {
        SCOPED_TRACE(c.body.toStdString());
        EXPECT_THROW(
            try { AuthClient::account(c.body, c.status); } catch (const AuthError& error) {
                EXPECT_EQ(error.statusCode(), c.status);
                // Passes the error on to the EXPECT_THROW around it, which would otherwise report
                // that nothing was thrown.
                throw;
            },
            AuthError);
    }
}

// A refusal of the token signs out (the transport's rule has run before the
// answer); nothing else does, however unusable the answer.
TEST_F(AuthClientTest, CheckSessionTellsSignedOutFromOffline)
{
    struct Case {
        const char* name;
        FakeAnswer answer;
        SessionCheck expected;
        int signedOutCalls;
    };
    const Case cases[] = {
        { "confirmed", FakeAnswer::json(200, R"({"email":"a@example.com","name":"A"})"),
            { SessionCheck::Confirmed { { QStringLiteral("a@example.com"), QStringLiteral("A") } } }, 0 },
        { "401", FakeAnswer::json(401, "{}"), { SessionCheck::SignedOut {} }, 1 },
        { "500", FakeAnswer::json(500, R"({"email":"a@example.com","name":"A"})"), { SessionCheck::Offline {} }, 0 },
        { "200 without name", FakeAnswer::json(200, R"({"email":"a@example.com"})"), { SessionCheck::Offline {} }, 0 },
        { "not HTTP", FakeAnswer { .raw = "garbage\r\n\r\n" }, { SessionCheck::Offline {} }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count belongs to the fixture and adds up over the cases. Without the reset, the rows
        // after the 401 would see 1 where they expect 0.
        signedOutCalls = 0;
        server->answer("GET", QStringLiteral("/v1/me"), c.answer);
        EXPECT_EQ(runAsync(client().checkSession(), std::chrono::seconds(10)), c.expected);
        EXPECT_EQ(signedOutCalls, c.signedOutCalls);
    }
}

TEST_F(AuthClientTest, CheckSessionIsOfflineWhenNothingListens)
{
    // An address on loopback where nothing listens any more.
    QUrl address;
    {
        // The server is destroyed at the end of this block and stops listening, while the copied
        // address lives on. The block must close before the address is used.
        FakeVelkinServer gone;
        address = gone.baseURL();
    }
    // The fixture's own transport points at a running server, so this test needs another one. It
    // counts into the same signedOutCalls, which gives the check for 0 at the end its meaning.
    const auto elsewhere = std::make_shared<ServerTransport>(
        address, [] { return std::optional<QString>(QStringLiteral("T")); }, [this] { ++signedOutCalls; }, loader);
    EXPECT_EQ(runAsync(AuthClient(elsewhere).checkSession(), std::chrono::seconds(10)),
        SessionCheck { SessionCheck::Offline {} });
    EXPECT_EQ(signedOutCalls, 0);
}

TEST_F(AuthClientTest, DeleteAccountIsDeletedOnlyFor204)
{
    // Deletion is given far more time than the other calls here: 30 against 5 and 10.
    const HTTPRequest request = AuthClient::deleteAccountRequest(base());
    EXPECT_EQ(request.method, "DELETE");
    EXPECT_EQ(request.timeout, 30);
    EXPECT_TRUE(request.body.isEmpty());

    struct Case {
        const char* name;
        FakeAnswer answer;
        AccountDeletion expected;
    };
    // A 502 means IntegrationsFailed only when its body is an object whose error is the string
    // "integrations". The same word inside an array, or the same body under a 500, gives
    // Unreachable. So does a 200, since only a 204 confirms the deletion.
    const Case cases[] = {
        { "204", FakeAnswer::empty(204), AccountDeletion::Deleted },
        { "200", FakeAnswer::json(200, "{}"), AccountDeletion::Unreachable },
        { "401", FakeAnswer::json(401, "{}"), AccountDeletion::SignedOut },
        { "502 integrations", FakeAnswer::json(502, R"({"error":"integrations","detail":"x"})"),
            AccountDeletion::IntegrationsFailed },
        { "502 empty", FakeAnswer::empty(502), AccountDeletion::Unreachable },
        { "502 not JSON", FakeAnswer::json(502, "<html>Bad gateway</html>"), AccountDeletion::Unreachable },
        { "502 other error", FakeAnswer::json(502, R"({"error":"database"})"), AccountDeletion::Unreachable },
        { "502 error not a string", FakeAnswer::json(502, R"({"error":["integrations"]})"),
            AccountDeletion::Unreachable },
        { "502 array", FakeAnswer::json(502, R"(["integrations"])"), AccountDeletion::Unreachable },
        { "500", FakeAnswer::json(500, R"({"error":"integrations"})"), AccountDeletion::Unreachable },
        { "not HTTP", FakeAnswer { .raw = "garbage\r\n\r\n" }, AccountDeletion::Unreachable },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->answer("DELETE", QStringLiteral("/v1/me"), c.answer);
        EXPECT_EQ(runAsync(client().deleteAccount(), std::chrono::seconds(10)), c.expected);
    }
    EXPECT_EQ(server->last().method, "DELETE");
    EXPECT_EQ(server->last().path, QStringLiteral("/v1/me"));
    // Asks the mapping directly, with no transport involved: a 401 means SignedOut there too, and
    // no body is needed.
    EXPECT_EQ(AuthClient::deletion(401, {}), AccountDeletion::SignedOut);
}

TEST(AuthClientStaticTest, SignOutRequestIsABodylessPost)
{
    // This base ends in a slash, unlike the one in the start URL test. The path must be joined
    // with a single slash in both cases.
    const HTTPRequest request = AuthClient::signOutRequest(QUrl(QStringLiteral("https://velkin.example/")));
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.url, QUrl(QStringLiteral("https://velkin.example/v1/auth/signout")));
    EXPECT_EQ(request.timeout, 5);
    EXPECT_TRUE(request.body.isEmpty());
    EXPECT_FALSE(request.header("Content-Type"));
}

} // namespace
} // namespace velkin
