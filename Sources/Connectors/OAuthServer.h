#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace velkin {

// The result of discovering a connector's authorization server; never stored.
struct OAuthServer {
    QUrl authorizationEndpoint;
    QUrl tokenEndpoint;
    std::optional<QUrl> registrationEndpoint;
    // The scopes the MCP server's protected-resource metadata lists.
    QStringList scopes;
    // The canonical address of the MCP server.
    QString resource;

    bool operator==(const OAuthServer&) const = default;
};

} // namespace velkin
