#pragma once

#include "HTTP/HTTPLoading.h"

#include <QUrl>

#include <QCoro/QCoroTask>

#include <memory>

namespace velkin {

// Tells whether the server answers at all. It goes outside the transport and
// without authorization, so a refusal can never sign the user out.
struct ServerStatus {
    QUrl baseURL;
    std::shared_ptr<HTTPLoading> urlSession;

    // GET "health" with a 2 s time-out, no authorization and no body.
    static HTTPRequest healthRequest(const QUrl& baseURL);

    // True exactly for an HTTP 200, whatever the body; never fails.
    QCoro::Task<bool> isReachable() const;
};

} // namespace velkin
