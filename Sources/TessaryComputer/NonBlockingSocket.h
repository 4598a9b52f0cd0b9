#pragma once

#include "Core/Computer/UnixSocket.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/un.h>

#include <chrono>
#include <coroutine>
#include <memory>
#include <optional>

namespace velkin {

// A connected Unix-domain stream socket that never blocks its thread: where
// the socket is not ready, the coroutine waits on the event loop, so many
// exchanges share one thread. Writes never raise SIGPIPE. Each direction has
// one notifier and one timer for the connection's life, connected once and
// enabled only while a wait lasts: an exchange on a kept connection makes,
// connects and posts nothing for its waits.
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
    // It waits before it reads: it is called for the reply to a request
    // just written, which has hardly ever come yet, and a read that finds
    // nothing would be one more system call on every call.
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

    // One direction's readiness: the coroutine waiting for it, resumed by
    // the notifier or, when it comes first, by the time-out.
    struct Direction {
        Direction(int descriptor, QSocketNotifier::Type type);
        ~Direction();
        void settle(bool ready);

        std::unique_ptr<QSocketNotifier, DeleteLater> notifier;
        std::unique_ptr<QTimer, DeleteLater> timer;
        std::coroutine_handle<> waiter;
        bool isReady = false;
    };

    // Awaits whether `direction` became ready before the time-out.
    class Ready {
    public:
        Ready(Direction& direction, std::optional<std::chrono::milliseconds> timeout);
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiter);
        bool await_resume() const noexcept { return m_direction.isReady; }

    private:
        Direction& m_direction;
        std::optional<std::chrono::milliseconds> m_timeout;
    };

    explicit NonBlockingSocket(int descriptor);

    int m_descriptor;
    Direction m_readable;
    Direction m_writable;
};

} // namespace velkin
