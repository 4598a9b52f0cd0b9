/*
 * Asks the server for its release information and folds a wrong status and an unreadable body into
 * one load error.
 */
#include "Providers/AppClient.h"

#include "HTTP/HTTPLoadError.h"
#include "Providers/ServerRequest.h"
#include "Providers/ServerTiming.h"

namespace velkin {

AppClient::AppClient(std::shared_ptr<const ServerTransport> transport) : m_transport(std::move(transport)) { }

HTTPRequest AppClient::request(const QUrl& baseURL)
{
    return ServerRequest::make(baseURL, "GET", { QStringLiteral("v1"), QStringLiteral("app") }, ServerTiming::appRelease);
}

QCoro::Task<AppRelease> AppClient::fetch() const
{
    // Keeps the transport alive in the coroutine frame should the client be destroyed during the
    // wait.
    const auto transport = m_transport;
    const HTTPLoaded loaded = co_await transport->data(request(transport->baseURL()));
    // The body of another status is not decoded; it gives no release and meets the same throw
    // below.
    std::optional<AppRelease> release
        = loaded.response.status == 200 ? AppRelease::decode(loaded.body) : std::nullopt;
    if (!release) {
        throw HTTPLoadError(HTTPLoadError::Kind::BadResponse,
            QStringLiteral("The server's release information could not be read."));
    }
    co_return std::move(*release);
}

} // namespace velkin
