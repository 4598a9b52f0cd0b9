#pragma once

#include "HTTP/HTTPLoading.h"

#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace velkin {

// The one way to the Velkin server. It attaches the signed-in user's bearer
// token and applies the one sign-out rule of the system: a 401 for the token
// that is still current ends the session. Every other status is left to the
// client that asked. All fields are fixed at construction and it is used by
// many tasks at once; it retries nothing and adds no time-out of its own.
//
// Failures: ServerError when the server refused the token (always for a 401),
// HTTPLoadError below HTTP (no connection, time-out, an answer that is not
// HTTP, a body over HTTPLoading::bodyLimit).
class ServerTransport {
public:
    // The current bearer token, absent when nobody is signed in.
    using TokenSource = std::function<std::optional<QString>()>;

    ServerTransport(QUrl baseURL, TokenSource token, std::function<void()> onSignedOut,
        std::shared_ptr<HTTPLoading> urlSession);

    const QUrl& baseURL() const { return m_baseURL; }

    // The whole answer.
    QCoro::Task<HTTPLoaded> data(HTTPRequest request) const;

    // The answer head, checked before any body byte is read, and the body as
    // it arrives.
    QCoro::Task<HTTPOpened> bytes(HTTPRequest request) const;

    // A copy with the token attached when there is one, for requests sent
    // outside the transport that must never trigger the sign-out rule.
    HTTPRequest authorized(HTTPRequest request) const;

private:
    QUrl m_baseURL;
    TokenSource m_token;
    std::function<void()> m_onSignedOut;
    std::shared_ptr<HTTPLoading> m_urlSession;
};

} // namespace velkin
