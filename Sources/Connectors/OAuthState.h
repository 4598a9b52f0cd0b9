#pragma once

#include "Core/JSON/JSONValue.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace velkin {

// What a token endpoint granted.
struct OAuthTokens {
    QString accessToken;
    std::optional<QString> refreshToken;
    // Absent when the server gave no lifetime.
    std::optional<QDateTime> expiresAt;

    bool operator==(const OAuthTokens&) const = default;

    JSONValue toJson() const;
    static OAuthTokens fromJson(const JSONValue& value);
};

// A client registered with one authorization server for one loopback port.
struct OAuthClient {
    QString clientID;
    std::optional<QString> clientSecret;
    int port = 0;
    QUrl authorizationEndpoint;
    QUrl tokenEndpoint;
    QStringList scopes;
    // The canonical address of the MCP server, sent as the resource indicator.
    QString resource;

    bool operator==(const OAuthClient&) const = default;

    // The loopback redirect address registered for `port`; registered, sent
    // with the authorization request and sent again with the code exchange.
    QString redirectURI() const;

    JSONValue toJson() const;
    static OAuthClient fromJson(const JSONValue& value);
};

// Everything kept about one connector's sign-in (inside its keychain item).
// Points in time are stored as seconds since 2001-01-01 UTC, the form the
// item has always had.
struct OAuthState {
    // Kept across sign-ins, so a later sign-in can reuse it.
    std::optional<OAuthClient> client;
    // Absent before the first sign-in and after a refused refresh.
    std::optional<OAuthTokens> tokens;

    bool operator==(const OAuthState&) const = default;

    JSONValue toJson() const;
    static OAuthState fromJson(const JSONValue& value);
};

} // namespace velkin
