#pragma once

#include "HTTP/HTTPLoading.h"
#include "Connectors/OAuthServer.h"
#include "Connectors/OAuthState.h"
#include "Core/JSON/JSONValue.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <map>
#include <optional>

namespace velkin {

// OAuth for remote MCP servers: discovery of the authorization server,
// dynamic client registration, PKCE (S256 only), the authorization address,
// the code exchange and the refresh grant. Every request goes through the one
// loader; the value keeps no other state, so copies may run at once.
//
// Addresses named by a server's documents (the resource metadata address,
// the authorization server, its endpoints) are used only when they are
// https, or http on this machine: anything else fails that candidate and is
// never fetched or opened in the browser.
class MCPOAuth {
public:
    static const QString redirectPath;
    // How long a sign-in waits for the browser to come back.
    static constexpr std::chrono::seconds waitSeconds { 300 };
    // Tokens with less than this left need refreshing.
    static constexpr std::chrono::seconds refreshMargin { 60 };
    // The limit of every OAuth request.
    static constexpr std::chrono::seconds requestTimeout { 20 };

    struct PKCE {
        QString verifier;
        QString challenge;
    };

    explicit MCPOAuth(HTTPLoading& loader) : m_loader(&loader) { }

    // Whether the tokens expire within refreshMargin of `now`; tokens without
    // a lifetime never need refreshing ahead of time.
    static bool needsRefresh(const OAuthTokens& tokens, const QDateTime& now);

    // 32 fresh random bytes as unpadded base64url (43 characters), and their
    // S256 challenge.
    static PKCE pkce();

    // The authorization endpoint with its own query kept, followed by
    // response_type, client_id, redirect_uri, code_challenge,
    // code_challenge_method, state, resource and, when there are scopes,
    // scope.
    static QUrl authorizationURL(const OAuthClient& client, const QString& state, const QString& challenge);

    // A form POST to `url`, fields sorted by name, values percent-encoded
    // except for ASCII letters, digits and "-._~".
    static HTTPRequest formRequest(const QUrl& url, const std::map<QString, QString>& fields);

    // Throws OAuthError::NoPKCE and nothing else: documents that cannot be had
    // only move discovery on, down to the fixed fallback endpoints.
    QCoro::Task<OAuthServer> discover(QUrl serverURL, std::optional<QUrl> resourceMetadata) const;

    // Registers a public client for the loopback redirect on `port`.
    QCoro::Task<OAuthClient> registerClient(OAuthServer server, int port) const;

    QCoro::Task<OAuthTokens> exchange(QString code, QString verifier, OAuthClient client, QDateTime now) const;

    // Throws OAuthError::Rejected when the server answers 400 or 401.
    QCoro::Task<OAuthTokens> refresh(OAuthTokens tokens, OAuthClient client, QDateTime now) const;

private:
    // The loader's failures become OAuthError::Failed with their message.
    QCoro::Task<HTTPLoaded> load(HTTPRequest request) const;
    // A JSON object from a 2xx reply; anything else is OAuthError::Failed.
    QCoro::Task<JSONValue> json(HTTPRequest request) const;

    HTTPLoading* m_loader;
};

} // namespace velkin
