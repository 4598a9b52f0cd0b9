/*
 * Probes the server with one GET and judges it by the status in the answer's head alone; the body
 * is not read.
 */
#include "Providers/ServerStatus.h"

#include "Providers/ServerRequest.h"
#include "Providers/ServerTiming.h"

namespace velkin {

HTTPRequest ServerStatus::healthRequest(const QUrl& baseURL)
{
    return ServerRequest::make(baseURL, "GET", { QStringLiteral("health") }, ServerTiming::health);
}

QCoro::Task<bool> ServerStatus::isReachable() const
{
    // The probe may outlive the value it was asked of.
    const std::shared_ptr<HTTPLoading> session = urlSession;
    const HTTPRequest request = healthRequest(baseURL);
    // A probe that cannot connect or times out is an answer too, so every exception becomes false.
    try {
        const HTTPOpened opened = co_await session->open(request);
        co_return opened.response.status == 200;
    } catch (...) {
        co_return false;
    }
}

} // namespace velkin
