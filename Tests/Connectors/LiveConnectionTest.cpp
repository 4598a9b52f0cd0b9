#include "Connectors/LiveConnection.h"

#include "Core/JSON/JSONText.h"
#include "Core/Support/OneShot.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/FakeHTTPLoader.h"
#include "TestSupport/FakeMCPTransport.h"
#include "TestSupport/RunAsync.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

const QDateTime start(QDate(2025, 3, 7), QTime(9, 0), Qt::UTC);

JSONValue response(qint64 id, JSONValue result)
{
    return JSONValue::object({ { QStringLiteral("jsonrpc"), "2.0" }, { QStringLiteral("id"), id },
        { QStringLiteral("result"), std::move(result) } });
}

QString method(const JSONValue& message)
{
    return message.member(u"method")->string().value_or(QString());
}

OAuthClient registration()
{
    return { .clientID = QStringLiteral("client"), .port = 1234,
        .authorizationEndpoint = QUrl(QStringLiteral("https://auth.example/authorize")),
        .tokenEndpoint = QUrl(QStringLiteral("https://auth.example/token")), .resource = QStringLiteral("https://mcp.example/") };
}

ConnectorSecretValues signedIn(std::optional<QString> refreshToken, std::optional<QDateTime> expiresAt)
{
    return { .oauth = OAuthState { registration(), OAuthTokens { QStringLiteral("old"), refreshToken, expiresAt } } };
}

FakeHTTPLoader::Reply renewed()
{
    return FakeHTTPLoader::json(200, R"({"access_token":"new","token_type":"Bearer","expires_in":3600})");
}

// A connector's server behind a transport of its own: it asks for the bearer
// token before each request, as the HTTP transport does, and answers with
// `serve`, which may throw the transport's errors. Every transport made is
// a new connection to it.
class LiveConnectionTest : public ::testing::Test {
protected:
    using Serve = std::function<JSONValue(const QString& method, qint64 id, const std::optional<QString>& token, int transport)>;

    std::shared_ptr<LiveConnection> connect()
    {
        return std::make_shared<LiveConnection>(LiveConnection::Dependencies {
            .access = {
                .secrets = [this]() -> QCoro::Task<ConnectorSecretValues> {
                    ++secretReads;
                    co_return ConnectorSecretValues(stored);
                },
                .saveOAuth = [this](std::optional<OAuthState> state) -> QCoro::Task<void> {
                    if (saveGate)
                        co_await *saveGate;
                    saves.append(state);
                    stored.oauth = state;
                },
            },
            .oauth = MCPOAuth(tokenEndpoint),
            .clock = clock,
            .makeTransport = [this](QMap<QString, QString>, StreamableHTTPTransport::Authorization authorization) {
                const int number = ++transportsMade;
                return std::make_shared<FakeMCPTransport>(
                    [this, authorization, number](JSONValue message, qint64 id) -> QCoro::Task<JSONValue> {
                        const std::optional<QString> token = co_await authorization();
                        bearers.append(token);
                        if (method(message) == u"initialize")
                            co_return response(id, JSONText::read(R"({"protocolVersion":"2025-06-18"})"));
                        co_return serve(method(message), id, token, number);
                    });
            },
        });
    }

    // Tools for a holder of `token`, 401 for anyone else.
    void acceptOnly(const QString& token)
    {
        serve = [token](const QString&, qint64 id, const std::optional<QString>& bearer, int) {
            if (bearer != token)
                throw MCPError(MCPError::Unauthorized { QUrl(QStringLiteral("https://mcp.example/.well-known/oauth-protected-resource")) });
            return response(id, JSONText::read(R"({"tools":[{"name":"a"}],"content":[]})"));
        };
    }

    ConnectorSecretValues stored;
    int secretReads = 0;
    QList<std::optional<OAuthState>> saves;
    std::optional<OneShot<bool>> saveGate;
    FakeHTTPLoader tokenEndpoint { [](const HTTPRequest&) { return renewed(); } };
    FakeClock clock { start };
    int transportsMade = 0;
    QList<std::optional<QString>> bearers;
    Serve serve = [](const QString&, qint64 id, const std::optional<QString>&, int) {
        return response(id, JSONText::read(R"({"tools":[{"name":"a"}],"content":[]})"));
    };
};

TEST_F(LiveConnectionTest, AClosedConnectionReadsNothingAndStartsNothing)
{
    const auto connection = connect();
    runAsync(connection->close());
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            if (attempt == 0)
                runAsync(connection->listTools());
            else
                runAsync(connection->callTool(QStringLiteral("a"), {}));
            ADD_FAILURE() << "a closed connection answered";
        } catch (const MCPError& error) {
            EXPECT_EQ(error, MCPError(MCPError::Stopped {}));
        }
    }
    EXPECT_EQ(secretReads, 0);
    EXPECT_EQ(transportsMade, 0);
}

// Which bearer a request carries, and whether the token endpoint is asked
// first.
TEST_F(LiveConnectionTest, TheBearerIsTheKeyOrATokenRefreshedShortlyBeforeItExpires)
{
    const struct {
        const char* name;
        ConnectorSecretValues secrets;
        FakeHTTPLoader::Reply endpoint;
        std::optional<QString> bearer;
        int refreshes;
        std::optional<OAuthState> saved;
    } cases[] = {
        { "a key wins over stored tokens", { .apiKey = QStringLiteral("key"), .oauth = signedIn(QStringLiteral("r"), start).oauth },
            renewed(), QStringLiteral("key"), 0, std::nullopt },
        { "tokens without an expiry are used as they are", signedIn(QStringLiteral("r"), std::nullopt), renewed(),
            QStringLiteral("old"), 0, std::nullopt },
        { "a minute left is enough", signedIn(QStringLiteral("r"), start.addSecs(60)), renewed(), QStringLiteral("old"), 0,
            std::nullopt },
        { "less than a minute left refreshes", signedIn(QStringLiteral("r"), start.addMSecs(59900)), renewed(),
            QStringLiteral("new"), 1,
            OAuthState { registration(), OAuthTokens { QStringLiteral("new"), QStringLiteral("r"), start.addSecs(3600) } } },
        { "an expired token refreshes", signedIn(QStringLiteral("r"), start.addSecs(-3600)), renewed(), QStringLiteral("new"),
            1, OAuthState { registration(), OAuthTokens { QStringLiteral("new"), QStringLiteral("r"), start.addSecs(3600) } } },
        { "without a refresh token the old one goes out", signedIn(std::nullopt, start.addSecs(-3600)), renewed(),
            QStringLiteral("old"), 0, std::nullopt },
        { "a refused refresh forgets the tokens and sends none", signedIn(QStringLiteral("r"), start),
            FakeHTTPLoader::json(400, R"({"error":"invalid_grant"})"), std::nullopt, 1, OAuthState { registration(), std::nullopt } },
        { "an unanswered refresh sends the old one and saves nothing", signedIn(QStringLiteral("r"), start),
            FakeHTTPLoader::failing(HTTPLoadError::Kind::NeverSent, QStringLiteral("offline")), QStringLiteral("old"), 1,
            std::nullopt },
        { "no secrets, no bearer", {}, renewed(), std::nullopt, 0, std::nullopt },
    };
    for (const auto& test : cases) {
        stored = test.secrets;
        saves.clear();
        tokenEndpoint.setHandler([reply = test.endpoint](const HTTPRequest&) { return reply; });
        const size_t before = tokenEndpoint.requests().size();

        EXPECT_EQ(runAsync(connect()->token()), test.bearer) << test.name;

        EXPECT_EQ(int(tokenEndpoint.requests().size() - before), test.refreshes) << test.name;
        EXPECT_EQ(saves, test.saved ? QList<std::optional<OAuthState>> { test.saved } : QList<std::optional<OAuthState>> {})
            << test.name;
    }
}

TEST_F(LiveConnectionTest, RequestsThatFindTheTokenExpiringShareOneRefresh)
{
    stored = signedIn(QStringLiteral("r"), start.addSecs(10));
    saveGate = OneShot<bool>();
    const auto connection = connect();

    auto first = connection->token();
    auto second = connection->token();
    saveGate->resolve(true);

    EXPECT_EQ(runAsync(std::move(first)), QStringLiteral("new"));
    EXPECT_EQ(runAsync(std::move(second)), QStringLiteral("new"));
    EXPECT_EQ(tokenEndpoint.requests().size(), 1u);
}

// A refused token is refreshed once and the request repeated on the same
// client; without a way to refresh, the refusal is passed on with the
// address of the server's metadata, and a refused access token forgotten.
TEST_F(LiveConnectionTest, ARefusedTokenIsRefreshedOnceOrPassedOn)
{
    acceptOnly(QStringLiteral("new"));
    stored = signedIn(QStringLiteral("r"), std::nullopt);
    EXPECT_EQ(runAsync(connect()->listTools()).size(), 1u);
    EXPECT_EQ(bearers.mid(bearers.size() - 2), (QList<std::optional<QString>> { QStringLiteral("old"), QStringLiteral("new") }));
    EXPECT_EQ(transportsMade, 1);
    EXPECT_EQ(stored.oauth->tokens->accessToken, QStringLiteral("new"));

    const struct {
        const char* name;
        ConnectorSecretValues secrets;
        QList<std::optional<OAuthState>> saved;
    } refusals[] = {
        { "no refresh token", signedIn(std::nullopt, std::nullopt), { OAuthState { registration(), std::nullopt } } },
        { "a refused key", { .apiKey = QStringLiteral("key"), .oauth = signedIn(QStringLiteral("r"), std::nullopt).oauth }, {} },
    };
    acceptOnly(QStringLiteral("nobody"));
    for (const auto& test : refusals) {
        stored = test.secrets;
        saves.clear();
        const size_t before = tokenEndpoint.requests().size();
        try {
            runAsync(connect()->listTools());
            ADD_FAILURE() << test.name << ": the refusal was not passed on";
        } catch (const MCPError& error) {
            ASSERT_TRUE(error.is<MCPError::Unauthorized>()) << test.name;
            EXPECT_TRUE(error.as<MCPError::Unauthorized>()->resourceMetadata) << test.name;
        }
        EXPECT_EQ(saves, test.saved) << test.name;
        EXPECT_EQ(tokenEndpoint.requests().size(), before) << test.name;
    }

    // A refresh that the endpoint refuses ends in the refusal too, without a
    // second refresh.
    stored = signedIn(QStringLiteral("r"), std::nullopt);
    tokenEndpoint.setHandler([](const HTTPRequest&) { return FakeHTTPLoader::json(401, "{}"); });
    const size_t before = tokenEndpoint.requests().size();
    EXPECT_THROW(runAsync(connect()->listTools()), MCPError);
    EXPECT_EQ(tokenEndpoint.requests().size(), before + 1);
    EXPECT_FALSE(stored.oauth->tokens);
}

// A listing, which changes nothing, is tried again on a new client whenever
// the way to the server broke; a call only when it never left. Never more
// than twice.
TEST_F(LiveConnectionTest, ABrokenWayIsMadeAgainOnceForWhatCanSafelyBeRepeated)
{
    const std::pair<const char*, MCPError::Case> failures[] = {
        { "stopped", MCPError::Stopped { QStringLiteral("gone") } },
        { "not sent", MCPError::NotSent {} },
        { "unreachable", MCPError::Unreachable { QStringLiteral("HTTP 502") } },
        { "bad response", MCPError::BadResponse {} },
        { "timed out", MCPError::TimedOut {} },
        { "forbidden", MCPError::Forbidden {} },
        { "not streamable", MCPError::NotStreamable {} },
        { "rpc", MCPError::Rpc { -32000, QStringLiteral("no") } },
    };
    const QStringList listingRepeats { QStringLiteral("stopped"), QStringLiteral("not sent"), QStringLiteral("unreachable"),
        QStringLiteral("bad response") };
    for (const auto& [name, failure] : failures) {
        for (const bool isCall : { false, true }) {
            const bool repeats = isCall ? QLatin1String(name) == u"not sent" : listingRepeats.contains(QLatin1String(name));
            for (const bool secondFails : { false, true }) {
                transportsMade = 0;
                serve = [failure, secondFails](const QString&, qint64 id, const std::optional<QString>&, int transport) {
                    if (transport == 1 || secondFails)
                        throw MCPError(failure);
                    return response(id, JSONText::read(R"({"tools":[],"content":[]})"));
                };
                const auto connection = connect();
                bool succeeded = true;
                try {
                    if (isCall)
                        runAsync(connection->callTool(QStringLiteral("a"), {}));
                    else
                        runAsync(connection->listTools());
                } catch (const MCPError& error) {
                    succeeded = false;
                    EXPECT_EQ(error, MCPError(failure)) << name << (isCall ? " call" : " listing");
                }
                const char* what = isCall ? " call" : " listing";
                EXPECT_EQ(succeeded, repeats && !secondFails) << name << what;
                EXPECT_EQ(transportsMade, repeats ? 2 : 1) << name << what;
            }
        }
    }
}

} // namespace
} // namespace velkin
