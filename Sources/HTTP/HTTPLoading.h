#pragma once

#include "HTTP/HTTPBodyStream.h"
#include "HTTP/HTTPRequest.h"
#include "Core/Support/CancelToken.h"

#include <QCoro/QCoroTask>

namespace velkin {

// A response head with its body still arriving.
struct HTTPOpened {
    HTTPResponse response;
    HTTPBodyStream body;
};

// A response with its whole body.
struct HTTPLoaded {
    HTTPResponse response;
    QByteArray body;
};

// The one seam between the application's HTTP code and the platform's HTTP
// client, so that the clients above it can be driven by a fake.
class HTTPLoading {
public:
    virtual ~HTTPLoading() = default;

    // Sends the request as built and yields once the response head has
    // arrived, with the body still to come. Fails with HTTPLoadError when no
    // head arrives; cancelling `cancel` stops the transfer (head or body)
    // with HTTPLoadError::Kind::Cancelled.
    virtual QCoro::Task<HTTPOpened> open(HTTPRequest request, CancelToken cancel = {}) = 0;

    // Most bytes of a body that load() keeps. Answers are outside input; a
    // larger one fails instead of growing without end. Generous, so that
    // replies carrying images still fit.
    static constexpr qsizetype bodyLimit = 32 * 1024 * 1024;

    // open() and the whole body; a body larger than bodyLimit fails with
    // HTTPLoadError.
    QCoro::Task<HTTPLoaded> load(HTTPRequest request, CancelToken cancel = {});

    // The rest of an opened response, under the same limit.
    static QCoro::Task<HTTPLoaded> readAll(HTTPOpened opened);
};

} // namespace velkin
