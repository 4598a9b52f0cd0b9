#include "Connectors/OAuthState.h"

#include "Connectors/MCPOAuth.h"
#include "Core/JSON/JSONCodec.h"
#include "Core/Support/ReferenceDate.h"

namespace velkin {

namespace {

std::optional<QDateTime> optionalReferenceDate(const JSONCodec::Fields& fields, QStringView key)
{
    const JSONValue* value = fields.optional(key);
    if (!value)
        return std::nullopt;
    const auto seconds = value->number();
    const auto date = seconds ? ReferenceDate::date(*seconds) : std::nullopt;
    if (!date)
        fields.fail(key, "must be a number of seconds");
    return date;
}

QUrl absoluteURL(const JSONCodec::Fields& fields, QStringView key)
{
    const QUrl url(fields.string(key), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        fields.fail(key, "must be an absolute address");
    return url;
}

} // namespace

JSONValue OAuthTokens::toJson() const
{
    JSONValue::Object members { { QStringLiteral("accessToken"), accessToken } };
    if (refreshToken)
        members.emplace(QStringLiteral("refreshToken"), *refreshToken);
    if (expiresAt)
        members.emplace(QStringLiteral("expiresAt"), ReferenceDate::seconds(*expiresAt));
    return members;
}

OAuthTokens OAuthTokens::fromJson(const JSONValue& value)
{
    const JSONCodec::Fields fields(value, QStringLiteral("OAuth tokens"));
    return {
        .accessToken = fields.string(u"accessToken"),
        .refreshToken = fields.optionalString(u"refreshToken"),
        .expiresAt = optionalReferenceDate(fields, u"expiresAt"),
    };
}

QString OAuthClient::redirectURI() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port) + MCPOAuth::redirectPath;
}

JSONValue OAuthClient::toJson() const
{
    JSONValue::Object members {
        { QStringLiteral("clientID"), clientID },
        { QStringLiteral("port"), port },
        { QStringLiteral("authorizationEndpoint"), authorizationEndpoint.toString(QUrl::FullyEncoded) },
        { QStringLiteral("tokenEndpoint"), tokenEndpoint.toString(QUrl::FullyEncoded) },
        { QStringLiteral("scopes"), JSONCodec::strings(scopes) },
        { QStringLiteral("resource"), resource },
    };
    if (clientSecret)
        members.emplace(QStringLiteral("clientSecret"), *clientSecret);
    return members;
}

OAuthClient OAuthClient::fromJson(const JSONValue& value)
{
    const JSONCodec::Fields fields(value, QStringLiteral("OAuth client"));
    const qint64 port = fields.integer(u"port");
    if (port < 0 || port > 65535)
        fields.fail(u"port", "must be a port number");
    return {
        .clientID = fields.string(u"clientID"),
        .clientSecret = fields.optionalString(u"clientSecret"),
        .port = int(port),
        .authorizationEndpoint = absoluteURL(fields, u"authorizationEndpoint"),
        .tokenEndpoint = absoluteURL(fields, u"tokenEndpoint"),
        .scopes = fields.strings(u"scopes"),
        .resource = fields.string(u"resource"),
    };
}

JSONValue OAuthState::toJson() const
{
    JSONValue::Object members;
    if (client)
        members.emplace(QStringLiteral("client"), client->toJson());
    if (tokens)
        members.emplace(QStringLiteral("tokens"), tokens->toJson());
    return members;
}

OAuthState OAuthState::fromJson(const JSONValue& value)
{
    const JSONCodec::Fields fields(value, QStringLiteral("OAuth state"));
    OAuthState state;
    if (const JSONValue* client = fields.optional(u"client"))
        state.client = OAuthClient::fromJson(*client);
    if (const JSONValue* tokens = fields.optional(u"tokens"))
        state.tokens = OAuthTokens::fromJson(*tokens);
    return state;
}

} // namespace velkin
