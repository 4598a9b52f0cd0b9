#include "FakeAuthorizationServer.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace velkin {

namespace {

QHttpServerResponse json(const QByteArray& body, QHttpServerResponse::StatusCode status = QHttpServerResponse::StatusCode::Ok)
{
    return QHttpServerResponse(QByteArray("application/json"), body, status);
}

QMap<QString, QString> form(const QByteArray& body)
{
    QMap<QString, QString> fields;
    QUrlQuery query(QString::fromUtf8(body));
    for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded))
        fields.insert(name, value);
    return fields;
}

} // namespace

FakeAuthorizationServer::FakeAuthorizationServer(Options options)
    : m_options(std::move(options))
{
    m_port = m_server.listen(QHostAddress::LocalHost, 0);
    using Method = QHttpServerRequest::Method;

    m_server.route(QStringLiteral("/.well-known/oauth-protected-resource"), [this] {
        if (!m_options.metadata)
            return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
        return json(R"({"resource":")" + mcpURL().toString().toUtf8() + R"(","authorization_servers":[")"
            + base().toUtf8() + R"("],"scopes_supported":["mcp:tools"]})");
    });
    m_server.route(QStringLiteral("/.well-known/oauth-authorization-server"), [this] {
        if (!m_options.metadata)
            return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
        const QByteArray b = base().toUtf8();
        QByteArray document = R"({"issuer":")" + b + R"(","authorization_endpoint":")" + b + R"(/authorize",)"
            + R"("token_endpoint":")" + b + R"(/token","registration_endpoint":")" + b + R"(/register")";
        if (!m_options.challengeMethods.isEmpty())
            document += R"(,"code_challenge_methods_supported":)" + m_options.challengeMethods;
        return json(document + "}");
    });
    m_server.route(QStringLiteral("/register"), Method::Post, [this](const QHttpServerRequest& request) {
        if (m_options.registrationStatus >= 300)
            return json(R"({"error":"invalid_client_metadata"})", QHttpServerResponse::StatusCode(m_options.registrationStatus));
        const QJsonObject metadata = QJsonDocument::fromJson(request.body()).object();
        const QString clientID = QStringLiteral("client-%1").arg(++m_registrations);
        m_redirectURIs.insert(clientID, metadata.value(QStringLiteral("redirect_uris")).toArray().at(0).toString());
        return json(R"({"client_id":")" + clientID.toUtf8() + R"(","client_id_issued_at":1})",
                    QHttpServerResponse::StatusCode(m_options.registrationStatus));
    });
    m_server.route(QStringLiteral("/authorize"), Method::Get, [this](const QHttpServerRequest& request) {
        return authorize(request.url());
    });
    m_server.route(QStringLiteral("/token"), Method::Post, [this](const QHttpServerRequest& request) {
        return token(request.body());
    });
    m_server.route(QStringLiteral("/mcp"), Method::Post, [this](const QHttpServerRequest& request) { return mcp(request); });
    m_server.route(QStringLiteral("/mcp"), Method::Delete, [] { return QHttpServerResponse(QHttpServerResponse::StatusCode::Ok); });
}

QHttpServerResponse FakeAuthorizationServer::mcp(const QHttpServerRequest& request) const
{
    const QByteArray authorization = request.value("Authorization");
    if (!authorization.startsWith("Bearer ") || !m_accessTokens.contains(authorization.mid(7))) {
        QHttpServerResponse refused(QHttpServerResponse::StatusCode::Unauthorized);
        refused.setHeader("WWW-Authenticate",
            R"(Bearer resource_metadata=")" + base().toUtf8() + R"(/.well-known/oauth-protected-resource")");
        return refused;
    }
    const QJsonObject message = QJsonDocument::fromJson(request.body()).object();
    if (!message.contains(QStringLiteral("id")))
        return QHttpServerResponse(QHttpServerResponse::StatusCode::Accepted);
    const QString method = message.value(QStringLiteral("method")).toString();
    QJsonObject result;
    if (method == u"initialize") {
        result = QJsonObject { { QStringLiteral("protocolVersion"), QStringLiteral("2025-06-18") },
            { QStringLiteral("capabilities"), QJsonObject { { QStringLiteral("tools"), QJsonObject {} } } } };
    } else if (method == u"tools/list") {
        result = QJsonObject { { QStringLiteral("tools"),
            QJsonArray { QJsonObject { { QStringLiteral("name"), QStringLiteral("echo") },
                { QStringLiteral("inputSchema"), QJsonObject { { QStringLiteral("type"), QStringLiteral("object") } } } } } } };
    } else {
        const QJsonObject arguments = message.value(QStringLiteral("params")).toObject().value(QStringLiteral("arguments")).toObject();
        result = QJsonObject { { QStringLiteral("content"), QJsonArray { QJsonObject { { QStringLiteral("type"), QStringLiteral("text") },
            { QStringLiteral("text"), QStringLiteral("Echo: ") + arguments.value(QStringLiteral("message")).toString() } } } } };
    }
    const QJsonObject reply { { QStringLiteral("jsonrpc"), QStringLiteral("2.0") }, { QStringLiteral("id"), message.value(QStringLiteral("id")) },
        { QStringLiteral("result"), result } };
    return json(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

QByteArray FakeAuthorizationServer::issueAccessToken()
{
    const QByteArray token = "access-" + QByteArray::number(++m_issued);
    m_accessTokens.insert(token);
    return token;
}

QHttpServerResponse FakeAuthorizationServer::authorize(const QUrl& url)
{
    const QUrlQuery query(url);
    const auto item = [&query](const char* name) { return query.queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded); };
    const QString clientID = item("client_id");
    const QString redirectURI = item("redirect_uri");
    if (m_redirectURIs.value(clientID) != redirectURI || item("code_challenge_method") != u"S256"
        || item("response_type") != u"code")
        return json(R"({"error":"invalid_request"})", QHttpServerResponse::StatusCode::BadRequest);

    QUrlQuery answer;
    if (m_options.redirect == Redirect::Denied) {
        answer.addQueryItem(QStringLiteral("error"), QStringLiteral("access_denied"));
    } else {
        const QString code = QStringLiteral("code-%1").arg(m_codes.size() + 1);
        m_codes.insert(code, Grant { clientID, redirectURI, item("code_challenge") });
        answer.addQueryItem(QStringLiteral("code"), code);
    }
    answer.addQueryItem(QStringLiteral("state"), m_options.redirect == Redirect::WrongState ? QStringLiteral("forged") : item("state"));
    QUrl target(redirectURI);
    target.setQuery(answer);
    QHttpServerResponse response(QHttpServerResponse::StatusCode::Found);
    response.setHeader("Location", target.toString(QUrl::FullyEncoded).toUtf8());
    return response;
}

QHttpServerResponse FakeAuthorizationServer::token(const QByteArray& body)
{
    const QMap<QString, QString> fields = form(body);
    const QByteArray refused = R"({"error":"invalid_grant"})";
    const QString grantType = fields.value(QStringLiteral("grant_type"));

    if (grantType == u"authorization_code") {
        const Grant grant = m_codes.take(fields.value(QStringLiteral("code")));
        const QByteArray challenge = QCryptographicHash::hash(fields.value(QStringLiteral("code_verifier")).toUtf8(),
            QCryptographicHash::Sha256).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
        if (grant.clientID.isEmpty() || grant.clientID != fields.value(QStringLiteral("client_id"))
            || grant.redirectURI != fields.value(QStringLiteral("redirect_uri")) || grant.challenge.toUtf8() != challenge)
            return json(refused, QHttpServerResponse::StatusCode::BadRequest);
    } else if (grantType == u"refresh_token") {
        if (!m_refreshTokens.contains(fields.value(QStringLiteral("refresh_token"))))
            return json(refused, QHttpServerResponse::StatusCode::BadRequest);
        // A renewal grants a new access token and keeps the refresh token.
        return json(R"({"access_token":")" + issueAccessToken() + R"(","token_type":"Bearer","expires_in":3600})");
    } else {
        return json(R"({"error":"unsupported_grant_type"})", QHttpServerResponse::StatusCode::BadRequest);
    }

    const QByteArray access = issueAccessToken();
    const QByteArray refresh = "refresh-" + QByteArray::number(m_issued);
    m_refreshTokens.insert(QString::fromLatin1(refresh));
    return json(R"({"access_token":")" + access + R"(","token_type":"Bearer","expires_in":3600,"refresh_token":")" + refresh + R"("})");
}

} // namespace velkin
