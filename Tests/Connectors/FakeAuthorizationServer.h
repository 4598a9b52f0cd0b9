#pragma once

#include <QByteArray>
#include <QHttpServer>
#include <QMap>
#include <QSet>
#include <QString>
#include <QUrl>

#include <optional>

namespace velkin {

enum class FakeAuthorizationRedirect { Normal, WrongState, Denied };

struct FakeAuthorizationServerOptions {
    // Serve the two metadata documents; without them discovery falls
    // back to /authorize, /token and /register.
    bool metadata = true;
    // The document's "code_challenge_methods_supported", as JSON text;
    // empty leaves the member out.
    QByteArray challengeMethods = R"(["S256"])";
    int registrationStatus = 201;
    FakeAuthorizationRedirect redirect = FakeAuthorizationRedirect::Normal;
};

// An OAuth authorization server on loopback, in one with the MCP server's
// protected-resource metadata, for what a real example server cannot show:
// refresh tokens and their refusal, PKCE left out, no metadata at all,
// failing registrations and a redirect that comes back with the wrong state.
// Codes are checked against their PKCE challenge like a real server would.
// At mcpURL() a small MCP server (one "echo" tool) answers holders of an
// access token it issued and still honours, and refuses everyone else.
class FakeAuthorizationServer {
public:
    using Redirect = FakeAuthorizationRedirect;
    using Options = FakeAuthorizationServerOptions;

    explicit FakeAuthorizationServer(Options options = {});

    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    QUrl mcpURL() const { return QUrl(base() + QStringLiteral("/mcp")); }

    // Refuses every refresh from now on.
    void revokeRefreshTokens() { m_refreshTokens.clear(); }
    // Refuses the access tokens issued so far, as when they expire.
    void expireAccessTokens() { m_accessTokens.clear(); }

    int registrations() const { return m_registrations; }

private:
    struct Grant {
        QString clientID;
        QString redirectURI;
        QString challenge;
    };

    QHttpServerResponse authorize(const QUrl& url);
    QHttpServerResponse token(const QByteArray& body);
    QHttpServerResponse mcp(const QHttpServerRequest& request) const;
    QByteArray issueAccessToken();

    Options m_options;
    QHttpServer m_server;
    quint16 m_port = 0;
    int m_registrations = 0;
    int m_issued = 0;
    QMap<QString, QString> m_redirectURIs;
    QMap<QString, Grant> m_codes;
    QSet<QString> m_refreshTokens;
    QSet<QByteArray> m_accessTokens;
};

} // namespace velkin
