#pragma once

#include "Core/Intro/IntroVideoConfig.h"
#include "HTTP/HTTPRequest.h"
#include "Providers/ServerTransport.h"

#include <QByteArray>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <memory>

namespace velkin {

// The configuration of the welcome tour's intro video.
class IntroClient {
public:
    explicit IntroClient(std::shared_ptr<const ServerTransport> transport);

    // GET "v1/intro".
    static HTTPRequest introRequest(const QUrl& baseURL);
    // A status outside 2xx throws ProfileError; a body that gives no
    // configuration throws IntroConfigError.
    static IntroVideoConfig intro(const QByteArray& body, int statusCode);
    // Failures of the transport pass unchanged.
    QCoro::Task<IntroVideoConfig> fetchIntro() const;

private:
    std::shared_ptr<const ServerTransport> m_transport;
};

} // namespace velkin
