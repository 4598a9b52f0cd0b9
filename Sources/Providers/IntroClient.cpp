/*
 * Fetches the intro video's configuration with one GET and turns the answer into a value or an
 * error. Building the request and reading the answer are static steps that need no network;
 * fetchIntro joins them around the transport call.
 */
#include "Providers/IntroClient.h"

#include "Providers/IntroConfigError.h"
#include "Providers/ServerRequest.h"
#include "Providers/ServerTiming.h"
#include "Providers/StatusCodeError.h"

namespace velkin {

IntroClient::IntroClient(std::shared_ptr<const ServerTransport> transport) : m_transport(std::move(transport)) { }

HTTPRequest IntroClient::introRequest(const QUrl& baseURL)
{
    return ServerRequest::make(baseURL, "GET", { QStringLiteral("v1"), QStringLiteral("intro") }, ServerTiming::intro);
}

IntroVideoConfig IntroClient::intro(const QByteArray& body, int statusCode)
{
    if (!ServerRequest::isSuccess(statusCode))
        throw ProfileError(statusCode);
    std::optional<IntroVideoConfig> config = IntroVideoConfig::decode(body);
    if (!config)
        throw IntroConfigError();
    return std::move(*config);
}

QCoro::Task<IntroVideoConfig> IntroClient::fetchIntro() const
{
    // The local copy keeps the transport alive across the suspension, even if this client is
    // destroyed while the answer is pending.
    const auto transport = m_transport;
    const HTTPLoaded loaded = co_await transport->data(introRequest(transport->baseURL()));
    co_return intro(loaded.body, loaded.response.status);
}

} // namespace velkin
