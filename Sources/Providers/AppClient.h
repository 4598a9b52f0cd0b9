#pragma once

#include "Core/Settings/AppRelease.h"
#include "HTTP/HTTPRequest.h"
#include "Providers/ServerTransport.h"

#include <QUrl>

#include <QCoro/QCoroTask>

#include <memory>

namespace velkin {

// The release information for the updates row of the settings.
class AppClient {
public:
    explicit AppClient(std::shared_ptr<const ServerTransport> transport);

    // GET "v1/app".
    static HTTPRequest request(const QUrl& baseURL);

    // Only a 200 whose body is a release document counts; any other answer
    // fails with HTTPLoadError (BadResponse). Failures of the transport pass
    // unchanged.
    QCoro::Task<AppRelease> fetch() const;

private:
    std::shared_ptr<const ServerTransport> m_transport;
};

} // namespace velkin
