#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace velkin {

// The address rules of OAuth discovery: origins, paths, the canonical
// resource of an MCP server, the candidate documents, and which addresses
// named by a server may be used at all.
namespace OAuthAddresses {

// Lower-cased scheme ("https" when none), "://", lower-cased host and, only
// when the URL names one, ":" and the port (a default port stays).
QString origin(const QUrl& url);

// The percent-decoded path without trailing slashes; "/" and none give "".
QString path(const QUrl& url);

// The URL with scheme and host lowered, query and fragment removed and a lone
// "/" path dropped; a longer path keeps its trailing slash.
QString canonicalResource(const QUrl& url);

// An address named by a server document (or a server's header) may be
// fetched or opened only when it is https, or plain http on this machine.
// Anything else could send the user or their secrets somewhere unchecked.
bool isTrusted(const QUrl& url);

// The protected-resource metadata documents to try, in order: the address
// the server named (when given and trusted), then the path-specific and the
// root well-known address of the server's origin.
QList<QUrl> resourceMetadataCandidates(const QUrl& serverURL, const std::optional<QUrl>& resourceMetadata);

// The authorization-server metadata documents to try for an issuer, in
// order: two for an issuer without a path, five for one with a path.
QList<QUrl> authorizationServerCandidates(const QUrl& issuer);

// The issuer's origin followed by `suffix` ("/authorize", "/token", ...).
QUrl fallbackEndpoint(const QUrl& issuer, QStringView suffix);

} // namespace OAuthAddresses

} // namespace velkin
