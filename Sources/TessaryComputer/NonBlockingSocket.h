#pragma once

#include "Core/Computer/UnixSocket.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QSocketNotifier>

#include <sys/un.h>

#include <chrono>
#include <memory>
#include <optional>

namespace velkin {

// A connected Unix-domain stream socket that never blocks its thread: where
// the socket is not ready, the coroutine waits on the event loop, so many
// exchanges share one thread. Writes never raise SIGPIPE. Each direction has
// one notifier for the connection's life, enabled only while a wait lasts:
// an exchange on a kept connection makes and posts nothing for its waits.
class NonBlockingSocket {
public:
    ~NonBlockingSocket();
    NonBlockingSocket(const NonBlockingSocket&) = delete;
    NonBlockingSocket& operator=(const NonBlockingSocket&) = delete;

    // Nothing when nobody listens at `address` or the listener does not
    // take the connection within `timeout`.
    static QCoro::Task<std::unique_ptr<NonBlockingSocket>> connect(sockaddr_un address, std::chrono::milliseconds timeout);

    // Every byte, or false when the peer fails or takes none for `timeout`.
    QCoro::Task<bool> writeAll(QByteArray data, std::chrono::milliseconds timeout);

    // One line without its line feed (bytes after it are dropped), or
    // nothing at end of stream, on an error, when more than `limit` bytes
    // arrive without a line feed, or when nothing arrives for `timeout`.
    QCoro::Task<std::optional<QByteArray>> readLine(std::optional<std::chrono::milliseconds> timeout,
        qsizetype limit = UnixSocket::maximumLineBytes);

    // Whether the peer has neither hung up nor sent anything: a connection
    // that rested between exchanges is fit for the next one.
    bool isQuiet() const;

private:
    // A waiter is resumed inside its notifier's or timer's own signal, and
    // may let the socket go there: neither is deleted on the spot.
    struct DeleteLater {
        void operator()(QObject* object) const { object->deleteLater(); }
    };
    using Notifier = std::unique_ptr<QSocketNotifier, DeleteLater>;

    explicit NonBlockingSocket(int descriptor);

    // Whether the socket became ready before the time-out.
    QCoro::Task<bool> ready(Notifier& notifier, std::optional<std::chrono::milliseconds> timeout);

    int m_descriptor;
    Notifier m_readable;
    Notifier m_writable;
};

} // namespace velkin
