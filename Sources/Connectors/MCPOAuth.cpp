#include "Connectors/MCPOAuth.h"

#include "Connectors/MCPClient.h"
#include "Connectors/OAuthAddresses.h"
#include "Connectors/OAuthError.h"
#include "Core/JSON/JSONText.h"
#include "Core/Support/ErrorText.h"
#include "Core/Support/PKCE.h"

#include <cmath>

namespace velkin {

const QString MCPOAuth::redirectPath = QStringLiteral("/callback");

namespace {

double seconds(std::chrono::seconds duration)
{
    return double(duration.count());
}

OAuthError statusFailure(int status)
{
    return OAuthError::failed(QStringLiteral("HTTP %1").arg(status));
}

// A JSON object body of a 2xx reply, or nothing.
std::optional<JSONValue> objectBody(const HTTPLoaded& loaded)
{
    if (loaded.response.status < 200 || loaded.response.status > 299)
        return std::nullopt;
    try {
        JSONValue value = JSONText::read(loaded.body);
        if (value.object())
            return value;
    } catch (const JSONError&) {
    }
    return std::nullopt;
}

// A member that is a string forming an absolute address that may be used.
std::optional<QUrl> trustedURL(const JSONValue* value)
{
    const auto text = value ? value->string() : std::nullopt;
    if (!text)
        return std::nullopt;
    const QUrl url(*text, QUrl::StrictMode);
    if (!OAuthAddresses::isTrusted(url))
        return std::nullopt;
    return url;
}

HTTPRequest metadataRequest(const QUrl& url)
{
    HTTPRequest request;
    request.url = url;
    request.timeout = seconds(MCPOAuth::requestTimeout);
    request.setHeader("Accept", "application/json");
    request.setHeader("MCP-Protocol-Version", MCPClient::protocolVersion.toUtf8());
    return request;
}

// The lifetime of a token reply's "expires_in", in seconds.
std::optional<double> lifetime(const JSONValue* value)
{
    if (!value)
        return std::nullopt;
    if (const auto number = value->number())
        return std::isfinite(*number) ? std::optional(*number) : std::nullopt;
    if (value->string()) {
        if (const auto whole = value->toInt())
            return double(*whole);
    }
    return std::nullopt;
}

OAuthTokens readTokens(const JSONValue& reply, const QDateTime& now, const std::optional<QString>& keeping)
{
    const JSONValue* access = reply.member(u"access_token");
    const auto accessToken = access ? access->string() : std::nullopt;
    if (!accessToken || accessToken->isEmpty())
        throw OAuthError::failed(QStringLiteral("No access token."));
    const JSONValue* refresh = reply.member(u"refresh_token");
    const auto refreshToken = refresh ? refresh->string() : std::nullopt;
    OAuthTokens tokens { .accessToken = *accessToken, .refreshToken = refreshToken ? refreshToken : keeping };
    if (const auto seconds = lifetime(reply.member(u"expires_in")))
        tokens.expiresAt = now.addMSecs(qint64(std::llround(*seconds * 1000.0)));
    return tokens;
}

std::map<QString, QString> withSecret(std::map<QString, QString> fields, const OAuthClient& client)
{
    if (client.clientSecret)
        fields.emplace(QStringLiteral("client_secret"), *client.clientSecret);
    return fields;
}

} // namespace

bool MCPOAuth::needsRefresh(const OAuthTokens& tokens, const QDateTime& now)
{
    if (!tokens.expiresAt)
        return false;
    return now.msecsTo(*tokens.expiresAt) < std::chrono::milliseconds(refreshMargin).count();
}

MCPOAuth::PKCE MCPOAuth::pkce()
{
    const QString verifier = velkin::PKCE::randomValue();
    return { verifier, velkin::PKCE::challenge(verifier) };
}

QUrl MCPOAuth::authorizationURL(const OAuthClient& client, const QString& state, const QString& challenge)
{
    QList<std::pair<QString, QString>> items {
        { QStringLiteral("response_type"), QStringLiteral("code") },
        { QStringLiteral("client_id"), client.clientID },
        { QStringLiteral("redirect_uri"), client.redirectURI() },
        { QStringLiteral("code_challenge"), challenge },
        { QStringLiteral("code_challenge_method"), QStringLiteral("S256") },
        { QStringLiteral("state"), state },
        { QStringLiteral("resource"), client.resource },
    };
    if (!client.scopes.isEmpty())
        items.append({ QStringLiteral("scope"), client.scopes.join(u' ') });

    // ":", "/" and "?" may stand in a query; "&", "=", "+" and "#" are
    // encoded too, so that no value can end its item early.
    QByteArray query = client.authorizationEndpoint.query(QUrl::FullyEncoded).toUtf8();
    for (const auto& [name, value] : items) {
        if (!query.isEmpty())
            query += '&';
        query += name.toUtf8().toPercentEncoding(":/?") + '=' + value.toUtf8().toPercentEncoding(":/?");
    }
    QUrl url = client.authorizationEndpoint;
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

HTTPRequest MCPOAuth::formRequest(const QUrl& url, const std::map<QString, QString>& fields)
{
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += name.toUtf8() + '=' + value.toUtf8().toPercentEncoding();
    }
    HTTPRequest request;
    request.method = "POST";
    request.url = url;
    request.timeout = seconds(requestTimeout);
    request.setHeader("Content-Type", "application/x-www-form-urlencoded");
    request.setHeader("Accept", "application/json");
    request.body = body;
    return request;
}

QCoro::Task<HTTPLoaded> MCPOAuth::load(HTTPRequest request) const
{
    HTTPLoading* loader = m_loader;
    std::exception_ptr failure;
    try {
        co_return co_await loader->load(std::move(request));
    } catch (...) {
        failure = std::current_exception();
    }
    throw OAuthError::failed(errorText(failure, QStringLiteral("The request failed.")));
}

QCoro::Task<JSONValue> MCPOAuth::json(HTTPRequest request) const
{
    const HTTPLoaded loaded = co_await load(std::move(request));
    if (auto body = objectBody(loaded))
        co_return std::move(*body);
    throw statusFailure(loaded.response.status);
}

QCoro::Task<OAuthServer> MCPOAuth::discover(QUrl serverURL, std::optional<QUrl> resourceMetadata) const
{
    const MCPOAuth oauth = *this;
    std::optional<JSONValue> metadata;
    for (const QUrl& candidate : OAuthAddresses::resourceMetadataCandidates(serverURL, resourceMetadata)) {
        try {
            metadata = co_await oauth.json(metadataRequest(candidate));
            break;
        } catch (const OAuthError&) {
        }
    }

    QUrl issuer(OAuthAddresses::origin(serverURL), QUrl::StrictMode);
    QStringList scopes;
    if (metadata) {
        if (const JSONValue* servers = metadata->member(u"authorization_servers"); servers && servers->array()) {
            if (!servers->array()->empty()) {
                if (const auto named = trustedURL(&servers->array()->front()))
                    issuer = *named;
            }
        }
        if (const JSONValue* supported = metadata->member(u"scopes_supported"); supported && supported->array()) {
            for (const JSONValue& scope : *supported->array()) {
                if (const auto text = scope.string())
                    scopes.append(*text);
            }
        }
    }
    const QString resource = OAuthAddresses::canonicalResource(serverURL);

    for (const QUrl& candidate : OAuthAddresses::authorizationServerCandidates(issuer)) {
        JSONValue document;
        try {
            document = co_await oauth.json(metadataRequest(candidate));
        } catch (const OAuthError&) {
            continue;
        }
        const auto authorizationEndpoint = trustedURL(document.member(u"authorization_endpoint"));
        const auto tokenEndpoint = trustedURL(document.member(u"token_endpoint"));
        if (!authorizationEndpoint || !tokenEndpoint)
            continue;
        if (const JSONValue* methods = document.member(u"code_challenge_methods_supported")) {
            const auto* list = methods->array();
            if (!list || std::find(list->begin(), list->end(), JSONValue(QStringLiteral("S256"))) == list->end())
                throw OAuthError(OAuthError::NoPKCE {});
        }
        co_return OAuthServer {
            .authorizationEndpoint = *authorizationEndpoint,
            .tokenEndpoint = *tokenEndpoint,
            .registrationEndpoint = trustedURL(document.member(u"registration_endpoint")),
            .scopes = scopes,
            .resource = resource,
        };
    }

    co_return OAuthServer {
        .authorizationEndpoint = OAuthAddresses::fallbackEndpoint(issuer, u"/authorize"),
        .tokenEndpoint = OAuthAddresses::fallbackEndpoint(issuer, u"/token"),
        .registrationEndpoint = OAuthAddresses::fallbackEndpoint(issuer, u"/register"),
        .scopes = scopes,
        .resource = resource,
    };
}

QCoro::Task<OAuthClient> MCPOAuth::registerClient(OAuthServer server, int port) const
{
    if (!server.registrationEndpoint)
        throw OAuthError(OAuthError::NoRegistration {});
    OAuthClient client {
        .port = port,
        .authorizationEndpoint = server.authorizationEndpoint,
        .tokenEndpoint = server.tokenEndpoint,
        .scopes = server.scopes,
        .resource = server.resource,
    };
    HTTPRequest request;
    request.method = "POST";
    request.url = *server.registrationEndpoint;
    request.timeout = seconds(requestTimeout);
    request.setHeader("Content-Type", "application/json");
    request.body = JSONText::write(JSONValue::object({
        { QStringLiteral("client_name"), QStringLiteral("Velkin") },
        { QStringLiteral("redirect_uris"), JSONValue::array({ client.redirectURI() }) },
        { QStringLiteral("grant_types"), JSONValue::array({ "authorization_code", "refresh_token" }) },
        { QStringLiteral("response_types"), JSONValue::array({ "code" }) },
        { QStringLiteral("token_endpoint_auth_method"), QStringLiteral("none") },
    }));

    const MCPOAuth oauth = *this;
    const JSONValue reply = co_await oauth.json(std::move(request));
    const JSONValue* id = reply.member(u"client_id");
    const auto clientID = id ? id->string() : std::nullopt;
    if (!clientID || clientID->isEmpty())
        throw OAuthError::failed(QStringLiteral("The server didn't register Velkin."));
    client.clientID = *clientID;
    if (const JSONValue* secret = reply.member(u"client_secret"))
        client.clientSecret = secret->string();
    co_return client;
}

QCoro::Task<OAuthTokens> MCPOAuth::exchange(QString code, QString verifier, OAuthClient client, QDateTime now) const
{
    const HTTPRequest request = formRequest(client.tokenEndpoint, withSecret({
        { QStringLiteral("grant_type"), QStringLiteral("authorization_code") },
        { QStringLiteral("code"), code },
        { QStringLiteral("redirect_uri"), client.redirectURI() },
        { QStringLiteral("client_id"), client.clientID },
        { QStringLiteral("code_verifier"), verifier },
        { QStringLiteral("resource"), client.resource },
    }, client));
    const MCPOAuth oauth = *this;
    const JSONValue reply = co_await oauth.json(request);
    co_return readTokens(reply, now, std::nullopt);
}

QCoro::Task<OAuthTokens> MCPOAuth::refresh(OAuthTokens tokens, OAuthClient client, QDateTime now) const
{
    if (!tokens.refreshToken)
        throw OAuthError::failed(QStringLiteral("No refresh token."));
    const HTTPRequest request = formRequest(client.tokenEndpoint, withSecret({
        { QStringLiteral("grant_type"), QStringLiteral("refresh_token") },
        { QStringLiteral("refresh_token"), *tokens.refreshToken },
        { QStringLiteral("client_id"), client.clientID },
        { QStringLiteral("resource"), client.resource },
    }, client));
    const MCPOAuth oauth = *this;
    const HTTPLoaded loaded = co_await oauth.load(request);
    if (loaded.response.status == 400 || loaded.response.status == 401)
        throw OAuthError(OAuthError::Rejected {});
    const auto body = objectBody(loaded);
    if (!body)
        throw statusFailure(loaded.response.status);
    co_return readTokens(*body, now, tokens.refreshToken);
}

} // namespace velkin
