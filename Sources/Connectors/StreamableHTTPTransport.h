#pragma once

#include "HTTP/HTTPLoading.h"
#include "Connectors/MCPTransport.h"
#include "Core/Support/Sleeper.h"

#include <QByteArray>
#include <QObject>
#include <QUrl>

#include <functional>
#include <optional>

namespace velkin {

// The MCP transport to a remote server over streamable HTTP: every message is
// one POST to the server's address, answered in its own reply as JSON or as
// an event stream. Keeps the session the server assigns and the agreed
// protocol version, adds the owner's bearer token, turns statuses into
// MCPError cases and ends the session with a DELETE. It opens no standing
// stream and never answers the server's own requests.
class StreamableHTTPTransport final : public QObject, public MCPTransport {
    Q_OBJECT
public:
    // Asked once for every POST, just before it is sent: the bearer token, or
    // nothing. Its failure is passed on unchanged and nothing is sent.
    using Authorization = std::function<QCoro::Task<std::optional<QString>>()>;

    struct Dependencies {
        HTTPLoading& loader;
        Sleeper& sleeper;
        Authorization authorization;
    };

    static constexpr std::chrono::seconds notificationTimeout { 20 };
    static constexpr std::chrono::seconds deleteTimeout { 5 };

    StreamableHTTPTransport(QUrl url, Dependencies dependencies, QObject* parent = nullptr);

    QCoro::Task<JSONValue> request(JSONValue message, qint64 id, std::chrono::milliseconds timeout) override;
    QCoro::Task<void> notify(JSONValue message) override;
    void setProtocolVersion(QString version) override;
    QCoro::Task<void> close() override;

    // The protected-resource metadata address named in a WWW-Authenticate
    // header (the first resource_metadata="…" parameter), when valid.
    static std::optional<QUrl> resourceMetadata(const std::optional<QByteArray>& header);

    // The message in a body that answers `id`: the first object (the body
    // itself, or an element of a body that is an array) whose id is that
    // number and that has a result or an error.
    static std::optional<JSONValue> reply(QByteArrayView body, qint64 id);

private:
    struct Post {
        HTTPRequest request;
        bool carriedSession = false;
    };

    QCoro::Task<Post> post(JSONValue message, std::chrono::milliseconds timeout);
    QCoro::Task<HTTPOpened> open(HTTPRequest request, CancelToken cancel);
    void check(const HTTPResponse& response, bool isInitialize, bool carriedSession);
    QCoro::Task<JSONValue> exchange(JSONValue message, qint64 id, std::chrono::milliseconds timeout, CancelToken cancel);

    QUrl m_url;
    Dependencies m_dependencies;
    std::optional<QByteArray> m_sessionID;
    std::optional<QString> m_protocolVersion;
};

} // namespace velkin
