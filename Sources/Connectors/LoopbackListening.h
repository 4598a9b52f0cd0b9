#pragma once

#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace velkin {

// The small HTTP server that waits for a browser sign-in to come back to this
// machine at "http://127.0.0.1:<port>/callback". It knows nothing of OAuth:
// the sign-in flow reads the redirect and supplies the page that answers it.
class LoopbackListening {
public:
    virtual ~LoopbackListening() = default;

    // Listens on 127.0.0.1 at `port` (0: any free port) and yields the port
    // bound. Fails when the port cannot be had.
    virtual QCoro::Task<int> start(int port) = 0;

    // The redirect address that reached the callback path (at once when one
    // already has), or nothing when `timeout` passed or stop() came first.
    virtual QCoro::Task<std::optional<QUrl>> callback(std::chrono::milliseconds timeout) = 0;

    // Answers the browser that brought the callback with an HTML page and
    // closes its connection; does nothing when no browser waits.
    virtual void finish(const QString& page) = 0;

    // Stops listening, closes a waiting browser connection unanswered and
    // wakes a waiting callback() with nothing. Safe at any time, repeatedly.
    virtual void stop() = 0;
};

} // namespace velkin
