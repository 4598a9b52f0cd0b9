/*
 * Checks the OAuth steps of a connector sign-in against a fake HTTP loader: finding a server's
 * endpoints, registering a client, building the browser's address, and exchanging or refreshing
 * tokens. Discovery yields an OAuthServer, registration turns that into an OAuthClient, and the
 * later steps work from the client alone. The tests hand each step fixed values, so they don't
 * depend on one another. The loader records its requests, which lets a test compare the order of
 * addresses and the exact bytes sent, while failures arrive as OAuthError values.
 */
#include "Connectors/MCPOAuth.h"
#include "Connectors/OAuthError.h"
#include "Core/JSON/JSONText.h"
#include "Core/Support/PKCE.h"
#include "TestSupport/FakeHTTPLoader.h"
#include "TestSupport/RunAsync.h"

#include <QRegularExpression>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace velkin {
namespace {

// Passed in as the current time, so expiry times can be compared exactly. UTC keeps the machine's
// time zone out of it.
const QDateTime noon(QDate(2025, 3, 7), QTime(12, 0), Qt::UTC);

QUrl url(const char* text)
{
    return QUrl(QString::fromUtf8(text));
}

// The id contains a space so that the tests show how it is encoded. Without a secret the client is
// a public one, and the secret must then be absent from the form bodies.
OAuthClient client(QStringList scopes = {}, std::optional<QString> secret = {})
{
    return OAuthClient {
        .clientID = QStringLiteral("client 1"),
        .clientSecret = std::move(secret),
        .port = 8123,
        .authorizationEndpoint = url("https://auth.example/authorize"),
        .tokenEndpoint = url("https://auth.example/token"),
        .scopes = std::move(scopes),
        .resource = QStringLiteral("https://mcp.example/mcp"),
    };
}

// A loader that serves JSON documents by address and 404 for the rest.
FakeHTTPLoader::Handler documents(std::map<QString, QByteArray> byAddress)
{
    return [byAddress](const HTTPRequest& request) {
        // The lookup uses the address as QUrl prints it, with the host in lower case, so the keys
        // have to be written that way to be found.
        const auto found = byAddress.find(request.url.toString());
        return found == byAddress.end() ? FakeHTTPLoader::status(404) : FakeHTTPLoader::json(200, found->second);
    };
}

// Lists the addresses in the order they were requested, including those answered with 404, so it
// shows the whole search and not just the hits.
QStringList fetched(const FakeHTTPLoader& loader)
{
    QStringList result;
    for (const auto& request : loader.requests())
        result.append(request.url.toString());
    return result;
}

TEST(MCPOAuthTest, PKCEPairsAreFreshBase64UrlWithTheirS256Challenge)
{
    // A SHA-256 digest has 32 bytes, or 256 bits. At six bits a character that takes 43 characters
    // of base64url, with the padding left off.
    static const QRegularExpression alphabet(QStringLiteral("^[A-Za-z0-9_-]{43}$"));
    const auto first = MCPOAuth::pkce();
    EXPECT_TRUE(alphabet.match(first.verifier).hasMatch()) << first.verifier.toStdString();
    EXPECT_TRUE(alphabet.match(first.challenge).hasMatch()) << first.challenge.toStdString();
    EXPECT_EQ(first.challenge, PKCE::challenge(first.verifier));
    EXPECT_NE(first.verifier, MCPOAuth::pkce().verifier);
    // The example of RFC 7636, appendix B.
    EXPECT_EQ(PKCE::challenge(QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk")),
              QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
}

TEST(MCPOAuthTest, AuthorizationAddressAppendsItsItemsAfterTheEndpointsOwn)
{
    OAuthClient scoped = client({ QStringLiteral("read"), QStringLiteral("write") });
    scoped.authorizationEndpoint = url("https://auth.example/authorize?tenant=a");
    const QUrl address = MCPOAuth::authorizationURL(scoped, QStringLiteral("s&t=1"), QStringLiteral("ch"));
    // The endpoint's own query stays in front. Inside a value, & and = must be escaped, or the
    // state "s&t=1" would split into two items, while the colons and slashes of the redirect
    // address may stay as they are in a query.
    EXPECT_EQ(address.toString(QUrl::FullyEncoded),
        QStringLiteral("https://auth.example/authorize?tenant=a&response_type=code&client_id=client%201"
                       "&redirect_uri=http://127.0.0.1:8123/callback&code_challenge=ch&code_challenge_method=S256"
                       "&state=s%26t%3D1&resource=https://mcp.example/mcp&scope=read%20write"));
    // Read back, every value is what was given.
    EXPECT_EQ(QUrlQuery(address).queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded), QStringLiteral("s&t=1"));

    const QUrl unscoped = MCPOAuth::authorizationURL(client(), QStringLiteral("s"), QStringLiteral("c"));
    // A client without scopes leaves the item out altogether instead of sending an empty one.
    EXPECT_FALSE(QUrlQuery(unscoped).hasQueryItem(QStringLiteral("scope")));
}

TEST(MCPOAuthTest, FormRequestsSortFieldsAndEncodeValues)
{
    const HTTPRequest request = MCPOAuth::formRequest(url("https://auth.example/token"), {
        { QStringLiteral("b"), QStringLiteral("a b&c=d+e") },
        { QStringLiteral("a"), QStringLiteral("-._~Az09") },
        { QStringLiteral("c"), QStringLiteral("\u00e9") },
    });
    // The fields were given as b, a, c and come out sorted by name, which makes the body
    // predictable. A space becomes %20 and a plus sign %2B, so neither can be mistaken for the
    // other, and the accented letter is escaped as its two UTF-8 bytes.
    EXPECT_EQ(request.body, QByteArray("a=-._~Az09&b=a%20b%26c%3Dd%2Be&c=%C3%A9"));
    EXPECT_EQ(request.method, QByteArray("POST"));
    EXPECT_EQ(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    EXPECT_EQ(request.header("Accept"), QByteArray("application/json"));
    EXPECT_EQ(request.timeout, 20.0);
}

TEST(MCPOAuthTest, DiscoveryWalksTheResourceMetadataCandidates)
{
    // Just the third resource address and the first address of the authorization server have a
    // document here, so the search has to get past two 404 answers before it learns who the
    // authorization server is.
    FakeHTTPLoader loader(documents({
        { QStringLiteral("https://mcp.example/.well-known/oauth-protected-resource"),
          R"({"authorization_servers":["https://auth.example"],"scopes_supported":["a",3,"b"]})" },
        { QStringLiteral("https://auth.example/.well-known/oauth-authorization-server"),
          R"({"authorization_endpoint":"https://auth.example/authorize","token_endpoint":"https://auth.example/token",
              "registration_endpoint":"https://auth.example/register","code_challenge_methods_supported":["plain","S256"]})" },
    }));
    const OAuthServer server = runAsync(MCPOAuth(loader).discover(url("https://MCP.example/mcp?x=1"),
                                                                  url("https://mcp.example/named")));
    // The address named by the caller is tried first, then the well-known address with the
    // server's path appended, then the one without it. The search stops at the first usable
    // document, so no openid-configuration is requested.
    EXPECT_EQ(fetched(loader), (QStringList {
        QStringLiteral("https://mcp.example/named"),
        QStringLiteral("https://mcp.example/.well-known/oauth-protected-resource/mcp"),
        QStringLiteral("https://mcp.example/.well-known/oauth-protected-resource"),
        QStringLiteral("https://auth.example/.well-known/oauth-authorization-server") }));
    // The resource is the server's address with its host in lower case and its query dropped. The
    // number among the supported scopes is skipped and the strings around it are kept.
    EXPECT_EQ(server, (OAuthServer {
        .authorizationEndpoint = url("https://auth.example/authorize"),
        .tokenEndpoint = url("https://auth.example/token"),
        .registrationEndpoint = url("https://auth.example/register"),
        .scopes = { QStringLiteral("a"), QStringLiteral("b") },
        .resource = QStringLiteral("https://mcp.example/mcp"),
    }));
    const HTTPRequest& first = loader.requests().front();
    EXPECT_EQ(first.method, QByteArray("GET"));
    EXPECT_EQ(first.header("Accept"), QByteArray("application/json"));
    EXPECT_EQ(first.header("MCP-Protocol-Version"), QByteArray("2025-06-18"));
    // Discovery runs before there is a token, so its requests carry no credentials.
    EXPECT_FALSE(first.header("Authorization"));
}

TEST(MCPOAuthTest, DiscoveryFallsBackToTheServersOwnOriginAndFixedEndpoints)
{
    // The first authorization server is a number: the MCP server's origin is
    // the issuer, even though a later element is a valid address.
    FakeHTTPLoader loader(documents({
        { QStringLiteral("https://mcp.example/.well-known/oauth-protected-resource"),
          R"({"authorization_servers":[1,"https://auth.example"]})" },
        // Missing its token endpoint: passed over.
        { QStringLiteral("https://mcp.example/.well-known/oauth-authorization-server"),
          R"({"authorization_endpoint":"https://mcp.example/a"})" },
        // A JSON array is no document.
        { QStringLiteral("https://mcp.example/.well-known/openid-configuration"), "[]" },
    }));
    const OAuthServer server = runAsync(MCPOAuth(loader).discover(url("https://mcp.example/"), std::nullopt));
    // A path of "/" counts as no path, so there is a single resource address to try. An issuer
    // without a path has two addresses of its own.
    EXPECT_EQ(fetched(loader), (QStringList {
        QStringLiteral("https://mcp.example/.well-known/oauth-protected-resource"),
        QStringLiteral("https://mcp.example/.well-known/oauth-authorization-server"),
        QStringLiteral("https://mcp.example/.well-known/openid-configuration") }));
    // With no usable document left, the endpoints are fixed paths on the issuer's origin,
    // registration included. The resource is written without the trailing slash.
    EXPECT_EQ(server.authorizationEndpoint, url("https://mcp.example/authorize"));
    EXPECT_EQ(server.tokenEndpoint, url("https://mcp.example/token"));
    EXPECT_EQ(server.registrationEndpoint, url("https://mcp.example/register"));
    EXPECT_EQ(server.resource, QStringLiteral("https://mcp.example"));
}

TEST(MCPOAuthTest, DiscoveryTriesFiveAddressesForAnIssuerWithAPath)
{
    FakeHTTPLoader loader(documents({
        { QStringLiteral("https://mcp.example/.well-known/oauth-protected-resource"),
          R"({"authorization_servers":["https://auth.example/tenant"]})" },
        { QStringLiteral("https://auth.example/.well-known/openid-configuration"),
          R"({"authorization_endpoint":"https://auth.example/a","token_endpoint":"https://auth.example/t"})" },
    }));
    const OAuthServer server = runAsync(MCPOAuth(loader).discover(url("https://mcp.example"), std::nullopt));
    // One request for the resource metadata and five for the issuer. The document that is found
    // says nothing about challenge methods, and that is accepted: discovery fails over a stated
    // value without S256, not over a missing one.
    EXPECT_EQ(fetched(loader).size(), 6);
    EXPECT_EQ(server.authorizationEndpoint, url("https://auth.example/a"));
    // The fixed registration path belongs to the fallback without any document. A document that
    // names no registration endpoint leaves it empty.
    EXPECT_FALSE(server.registrationEndpoint);
}

TEST(MCPOAuthTest, DiscoveryStopsWithNoPKCEWhenS256IsNotListed)
{
    // The first value is a list that lacks S256. The second names it but is a string and not a
    // list, and counts as not listing it.
    for (const char* methods : { R"(["plain"])", R"("S256")" }) {
        FakeHTTPLoader loader(documents({
            { QStringLiteral("https://mcp.example/.well-known/oauth-authorization-server"),
              QByteArray(R"({"authorization_endpoint":"https://mcp.example/a","token_endpoint":"https://mcp.example/t",
                  "code_challenge_methods_supported":)") + methods + "}" },
            { QStringLiteral("https://mcp.example/.well-known/openid-configuration"),
              R"({"authorization_endpoint":"https://mcp.example/a","token_endpoint":"https://mcp.example/t",
                  "code_challenge_methods_supported":["S256"]})" },
        }));
        EXPECT_EQ(runAsyncError<OAuthError>(MCPOAuth(loader).discover(url("https://mcp.example"), std::nullopt)),
                  OAuthError(OAuthError::NoPKCE {})) << methods;
        // The second document would have been acceptable, so this shows that the error ends the
        // search at once and does not move on to the next candidate.
        EXPECT_FALSE(fetched(loader).contains(QStringLiteral("https://mcp.example/.well-known/openid-configuration")));
    }
}

TEST(MCPOAuthTest, DiscoveryNeverUsesAddressesThatAreNotHttpsOrLocal)
{
    // What an http address costs depends on where it stands. As the authorization server it is
    // ignored and the server's own origin is used. As the authorization endpoint it makes the
    // whole document unusable, so the next one is read. As the registration endpoint it is dropped
    // alone, and the rest of that document is kept.
    FakeHTTPLoader loader(documents({
        { QStringLiteral("https://mcp.example/.well-known/oauth-protected-resource"),
          R"({"authorization_servers":["http://auth.example"]})" },
        { QStringLiteral("https://mcp.example/.well-known/oauth-authorization-server"),
          R"({"authorization_endpoint":"http://evil.example/a","token_endpoint":"https://mcp.example/t"})" },
        { QStringLiteral("https://mcp.example/.well-known/openid-configuration"),
          R"({"authorization_endpoint":"https://mcp.example/a","token_endpoint":"https://mcp.example/t",
              "registration_endpoint":"http://evil.example/r"})" },
    }));
    const OAuthServer server = runAsync(MCPOAuth(loader).discover(url("https://mcp.example"),
                                                                  url("http://evil.example/meta")));
    // Checks the requests themselves, since an address could be fetched and its answer then
    // discarded. The metadata address passed in by the caller is held to the same rule.
    for (const QString& address : fetched(loader))
        EXPECT_TRUE(address.startsWith(QStringLiteral("https://mcp.example/"))) << address.toStdString();
    EXPECT_EQ(server.authorizationEndpoint, url("https://mcp.example/a"));
    EXPECT_FALSE(server.registrationEndpoint);
}

TEST(MCPOAuthTest, RegistersAPublicClientForTheLoopbackPort)
{
    // Registration answers with 201 here and with 200 in the failure test below, and both are read
    // as success.
    FakeHTTPLoader loader([](const HTTPRequest&) {
        return FakeHTTPLoader::json(201, R"({"client_id":"new","client_secret":"s3"})");
    });
    const OAuthServer server {
        .authorizationEndpoint = url("https://auth.example/a"),
        .tokenEndpoint = url("https://auth.example/t"),
        .registrationEndpoint = url("https://auth.example/register"),
        .scopes = { QStringLiteral("x") },
        .resource = QStringLiteral("https://mcp.example"),
    };
    const OAuthClient registered = runAsync(MCPOAuth(loader).registerClient(server, 4567));
    // Only the id and the secret come from the reply. The port is the one passed in, and the
    // endpoints, scopes and resource are carried over from the server, so later steps need nothing
    // but the client.
    EXPECT_EQ(registered, (OAuthClient {
        .clientID = QStringLiteral("new"),
        .clientSecret = QStringLiteral("s3"),
        .port = 4567,
        .authorizationEndpoint = server.authorizationEndpoint,
        .tokenEndpoint = server.tokenEndpoint,
        .scopes = server.scopes,
        .resource = server.resource,
    }));
    const HTTPRequest& request = loader.requests().front();
    EXPECT_EQ(request.method, QByteArray("POST"));
    EXPECT_EQ(request.header("Content-Type"), QByteArray("application/json"));
    EXPECT_FALSE(request.header("Accept"));
    // Compared as parsed JSON, so line breaks don't matter. The redirect address contains the
    // port, which ties the registration to a listener on that same port. The client asks for no
    // token authentication, yet a secret the server hands out anyway is kept, as checked above.
    EXPECT_EQ(JSONText::read(request.body), JSONText::read(R"({"client_name":"Velkin",
        "redirect_uris":["http://127.0.0.1:4567/callback"],"grant_types":["authorization_code","refresh_token"],
        "response_types":["code"],"token_endpoint_auth_method":"none"})"));
}

TEST(MCPOAuthTest, RegistrationFailuresSayWhatWentWrong)
{
    OAuthServer server { .authorizationEndpoint = url("https://a/a"), .tokenEndpoint = url("https://a/t"),
                         .registrationEndpoint = url("https://a/r") };
    // A refusal is reported by its status alone, without the error code from the body. A 200 whose
    // body is not an object also reads as "HTTP 200", while an object with an empty id gets a
    // sentence of its own. A transport failure passes its text through.
    const struct {
        const char* name;
        FakeHTTPLoader::Reply reply;
        OAuthError error;
    } cases[] = {
        { "empty client id", FakeHTTPLoader::json(200, R"({"client_id":""})"),
          OAuthError::failed(QStringLiteral("The server didn't register Velkin.")) },
        { "refused", FakeHTTPLoader::json(400, R"({"error":"invalid_client_metadata"})"), OAuthError::failed(QStringLiteral("HTTP 400")) },
        { "array body", FakeHTTPLoader::json(200, "[]"), OAuthError::failed(QStringLiteral("HTTP 200")) },
        { "transport", FakeHTTPLoader::failing(HTTPLoadError::Kind::Other, QStringLiteral("Connection reset")),
          OAuthError::failed(QStringLiteral("Connection reset")) },
    };
    for (const auto& test : cases) {
        FakeHTTPLoader loader([&test](const HTTPRequest&) { return test.reply; });
        EXPECT_EQ(runAsyncError<OAuthError>(MCPOAuth(loader).registerClient(server, 1)), test.error) << test.name;
    }
    FakeHTTPLoader loader([](const HTTPRequest&) { return FakeHTTPLoader::json(200, R"({"client_id":"c","client_secret":5})"); });
    // A secret that is not a string is treated as absent, and the registration still succeeds.
    EXPECT_FALSE(runAsync(MCPOAuth(loader).registerClient(server, 1)).clientSecret);
    server.registrationEndpoint.reset();
    // Without a registration endpoint the error has its own kind, so a caller can tell it apart
    // from a server that refused.
    EXPECT_EQ(runAsyncError<OAuthError>(MCPOAuth(loader).registerClient(server, 1)), OAuthError(OAuthError::NoRegistration {}));
}

TEST(MCPOAuthTest, ExchangesTheCodeAndReadsTheLifetime)
{
    // The lifetime may be a number or a numeric string with spaces around it, and fractions count:
    // 3599.5 seconds are 3,599,500 ms. Anything else leaves the expiry unknown without failing the
    // exchange.
    const struct {
        const char* expiresIn;
        std::optional<qint64> lifetimeMs;
    } cases[] = {
        { R"(" 3600 ")", 3'600'000 },
        { "3599.5", 3'599'500 },
        { "true", std::nullopt },
        { R"("soon")", std::nullopt },
        { "null", std::nullopt },
    };
    for (const auto& test : cases) {
        FakeHTTPLoader loader([&test](const HTTPRequest&) {
            return FakeHTTPLoader::json(200, QByteArray(R"({"access_token":"at","token_type":"bearer","expires_in":)") + test.expiresIn + "}");
        });
        const OAuthTokens tokens = runAsync(MCPOAuth(loader).exchange(QStringLiteral("c0de"), QStringLiteral("v"),
                                                                      client({}, QStringLiteral("sec")), noon));
        EXPECT_EQ(tokens.accessToken, QStringLiteral("at"));
        EXPECT_FALSE(tokens.refreshToken);
        // The expiry is the given time plus the lifetime, so " 3600 " seconds from noon is 13:00.
        EXPECT_EQ(tokens.expiresAt, test.lifetimeMs ? std::optional(noon.addMSecs(*test.lifetimeMs)) : std::nullopt) << test.expiresIn;
        // The redirect address has to match the one used for authorization, so both are built from
        // the client's port, 8123. In a form body its colons and slashes are escaped, unlike in
        // the browser's address. The secret is sent because this client has one.
        EXPECT_EQ(loader.requests().front().body,
            QByteArray("client_id=client%201&client_secret=sec&code=c0de&code_verifier=v&grant_type=authorization_code"
                       "&redirect_uri=http%3A%2F%2F127.0.0.1%3A8123%2Fcallback&resource=https%3A%2F%2Fmcp.example%2Fmcp"));
    }
}

TEST(MCPOAuthTest, ExchangeFailures)
{
    // A refused code is a plain failure with its status, even for invalid_grant, which a refresh
    // reports as rejected. An empty access token is treated like a missing one.
    const struct {
        FakeHTTPLoader::Reply reply;
        OAuthError error;
    } cases[] = {
        { FakeHTTPLoader::json(400, R"({"error":"invalid_grant"})"), OAuthError::failed(QStringLiteral("HTTP 400")) },
        { FakeHTTPLoader::json(200, R"({"access_token":""})"), OAuthError::failed(QStringLiteral("No access token.")) },
        { FakeHTTPLoader::json(200, R"({"token_type":"bearer"})"), OAuthError::failed(QStringLiteral("No access token.")) },
    };
    for (const auto& test : cases) {
        FakeHTTPLoader loader([&test](const HTTPRequest&) { return test.reply; });
        EXPECT_EQ(runAsyncError<OAuthError>(MCPOAuth(loader).exchange(QStringLiteral("c"), QStringLiteral("v"), client(), noon)), test.error);
    }
}

TEST(MCPOAuthTest, RefreshKeepsTheOldRefreshTokenAndMapsRefusals)
{
    const OAuthTokens current { .accessToken = QStringLiteral("old"), .refreshToken = QStringLiteral("r1") };
    {
        FakeHTTPLoader loader([](const HTTPRequest&) { return FakeHTTPLoader::json(200, R"({"access_token":"new","expires_in":60})"); });
        const OAuthTokens renewed = runAsync(MCPOAuth(loader).refresh(current, client(), noon));
        // The reply has no refresh token, so the old one, r1, is carried over; losing it would
        // make the next refresh impossible. Sixty seconds from noon gives 12:01.
        EXPECT_EQ(renewed, (OAuthTokens { QStringLiteral("new"), QStringLiteral("r1"), noon.addSecs(60) }));
        EXPECT_EQ(loader.requests().front().body,
            QByteArray("client_id=client%201&grant_type=refresh_token&refresh_token=r1&resource=https%3A%2F%2Fmcp.example%2Fmcp"));
    }
    // A 401, or a 400 with invalid_grant, means the refresh token itself was turned down. A server
    // error or an unreadable body is a plain failure that says nothing about the token, so the two
    // kinds must stay distinct.
    const struct {
        FakeHTTPLoader::Reply reply;
        OAuthError error;
    } cases[] = {
        { FakeHTTPLoader::json(401, "{}"), OAuthError(OAuthError::Rejected {}) },
        { FakeHTTPLoader::json(400, R"({"error":"invalid_grant"})"), OAuthError(OAuthError::Rejected {}) },
        { FakeHTTPLoader::json(500, "{}"), OAuthError::failed(QStringLiteral("HTTP 500")) },
        { FakeHTTPLoader::json(200, "[]"), OAuthError::failed(QStringLiteral("HTTP 200")) },
    };
    for (const auto& test : cases) {
        FakeHTTPLoader loader([&test](const HTTPRequest&) { return test.reply; });
        EXPECT_EQ(runAsyncError<OAuthError>(MCPOAuth(loader).refresh(current, client(), noon)), test.error);
    }
    FakeHTTPLoader loader;
    EXPECT_EQ(runAsyncError<OAuthError>(MCPOAuth(loader).refresh(OAuthTokens { .accessToken = QStringLiteral("a") }, client(), noon)),
              OAuthError::failed(QStringLiteral("No refresh token.")));
    // A missing refresh token is noticed before anything is sent, so the loader must have seen no
    // request.
    EXPECT_TRUE(loader.requests().empty());
}

} // namespace
} // namespace velkin
