#pragma once

#include "Connectors/HTTPBodyStream.h"
#include "Connectors/HTTPRequest.h"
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

// The one seam between the MCP client's HTTP code and the platform's HTTP
// client, so that the transport and OAuth can be driven by a fake.
class HTTPLoading {
public:
    virtual ~HTTPLoading() = default;

    // Sends the request as built and yields once the response head has
    // arrived, with the body still to come. Fails with HTTPLoadError when no
    // head arrives; cancelling `cancel` stops the transfer (head or body)
    // with HTTPLoadError::Kind::Cancelled.
    virtual QCoro::Task<HTTPOpened> open(HTTPRequest request, CancelToken cancel = {}) = 0;

    // open() and the whole body. A body larger than MCPLimits::messageBytes
    // fails with HTTPLoadError instead of growing without end.
    QCoro::Task<HTTPLoaded> load(HTTPRequest request, CancelToken cancel = {});
};

} // namespace velkin
