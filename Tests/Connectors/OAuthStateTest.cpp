#include "Connectors/MCPOAuth.h"
#include "Connectors/OAuthError.h"
#include "Connectors/OAuthState.h"
#include "Core/JSON/JSONText.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

const QDateTime stateNoon(QDate(2025, 3, 7), QTime(12, 0), Qt::UTC);

OAuthClient sampleClient()
{
    return OAuthClient {
        .clientID = QStringLiteral("abc"),
        .port = 8123,
        .authorizationEndpoint = QUrl(QStringLiteral("https://auth.example/authorize")),
        .tokenEndpoint = QUrl(QStringLiteral("https://auth.example/token")),
        .scopes = { QStringLiteral("read"), QStringLiteral("write") },
        .resource = QStringLiteral("https://mcp.example/mcp"),
    };
}

TEST(OAuthStateTest, NeedsRefreshOnlyWithinTheMarginOfAKnownExpiry)
{
    const struct {
        const char* name;
        std::optional<qint64> expiresInMs;
        bool needsRefresh;
    } cases[] = {
        { "no expiry", std::nullopt, false },
        { "exactly 60 s left", 60'000, false },
        { "59.9 s left", 59'900, true },
        { "already expired", -5'000, true },
        { "an hour left", 3'600'000, false },
    };
    for (const auto& test : cases) {
        OAuthTokens tokens { .accessToken = QStringLiteral("t") };
        if (test.expiresInMs)
            tokens.expiresAt = stateNoon.addMSecs(*test.expiresInMs);
        EXPECT_EQ(MCPOAuth::needsRefresh(tokens, stateNoon), test.needsRefresh) << test.name;
    }
}

TEST(OAuthStateTest, RedirectAddressNamesThePortInPlainDecimal)
{
    OAuthClient client = sampleClient();
    client.port = 80;
    EXPECT_EQ(client.redirectURI(), QStringLiteral("http://127.0.0.1:80/callback"));
}

TEST(OAuthStateTest, StoredFormRoundTripsAndLeavesOutAbsentMembers)
{
    const OAuthState empty;
    EXPECT_EQ(JSONText::write(empty.toJson()), "{}");
    EXPECT_EQ(OAuthState::fromJson(empty.toJson()), empty);

    const OAuthState full {
        .client = sampleClient(),
        .tokens = OAuthTokens {
            .accessToken = QStringLiteral("access"),
            .refreshToken = QStringLiteral("refresh"),
            .expiresAt = stateNoon.addMSecs(250),
        },
    };
    EXPECT_EQ(OAuthState::fromJson(JSONText::read(JSONText::write(full.toJson()))), full);
    EXPECT_FALSE(full.client->toJson().member(u"clientSecret"));
}

TEST(OAuthStateTest, PointsInTimeAreSecondsSince2001)
{
    const JSONValue stored = JSONText::read(R"({"accessToken":"a","expiresAt":1.5})");
    const QDateTime expected = QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC).addMSecs(1500);
    EXPECT_EQ(OAuthTokens::fromJson(stored).expiresAt, expected);
    EXPECT_EQ(OAuthTokens::fromJson(stored).toJson().member(u"expiresAt")->number(), 1.5);
}

TEST(OAuthStateTest, RefusesStoredObjectsThatLackOrMistypeMembers)
{
    const char* bad[] = {
        R"({"clientID":"a","port":1,"authorizationEndpoint":"https://a/x","tokenEndpoint":"https://a/t","scopes":[]})",
        R"({"clientID":"a","port":1,"authorizationEndpoint":"https://a/x","tokenEndpoint":"https://a/t","resource":"r"})",
        R"({"clientID":"a","port":"1","authorizationEndpoint":"https://a/x","tokenEndpoint":"https://a/t","scopes":[],"resource":"r"})",
        R"({"clientID":"a","port":1,"authorizationEndpoint":"not a url","tokenEndpoint":"https://a/t","scopes":[],"resource":"r"})",
    };
    for (const char* text : bad)
        EXPECT_THROW(OAuthClient::fromJson(JSONText::read(text)), JSONError) << text;
    EXPECT_THROW(OAuthTokens::fromJson(JSONText::read(R"({"accessToken":"a","expiresAt":"soon"})")), JSONError);
    EXPECT_THROW(OAuthState::fromJson(JSONText::read(R"({"tokens":{"refreshToken":"r"}})")), JSONError);
    // A null optional member reads as absent.
    EXPECT_EQ(OAuthState::fromJson(JSONText::read(R"({"client":null,"tokens":null})")), OAuthState());
}

TEST(OAuthStateTest, ErrorsAreEqualByCaseAndMessage)
{
    EXPECT_EQ(OAuthError::failed(QStringLiteral("HTTP 500")), OAuthError::failed(QStringLiteral("HTTP 500")));
    EXPECT_NE(OAuthError::failed(QStringLiteral("HTTP 500")), OAuthError::failed(QStringLiteral("HTTP 502")));
    EXPECT_NE(OAuthError::failed(QString()), OAuthError(OAuthError::Rejected {}));
    EXPECT_EQ(OAuthError(OAuthError::NoPKCE {}), OAuthError(OAuthError::NoPKCE {}));
    EXPECT_EQ(OAuthError::failed(QStringLiteral("No access token.")).message(), QStringLiteral("No access token."));
}

} // namespace
} // namespace velkin
