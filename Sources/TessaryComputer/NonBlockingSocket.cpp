/*
 * Exchanges bytes over a Unix-domain stream socket on the event loop. Writes try the system call
 * first and wait only when it would block; reads wait first, then drain the socket. A wait is a
 * Ready on one Direction, which keeps the coroutine and arms the notifier and perhaps the timer;
 * the first to fire settles the wait and resumes it. A Direction holds one waiter, so at most one
 * read and one write may be under way at a time.
 */
#include "TessaryComputer/NonBlockingSocket.h"

#include <QCoro/QCoroTimer>
#include <QDeadlineTimer>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velkin {

namespace {

// How often a listener with a full backlog is asked again.
constexpr std::chrono::milliseconds backlogRetry { 5 };
// The most one read takes.
constexpr qsizetype readChunkBytes = 65'536;

// Ask right after the failed call, before anything else can change errno.
bool wouldBlock() { return errno == EAGAIN || errno == EWOULDBLOCK; }

// Adds what the socket has to `gathered`, read aside first so that a short
// reply takes only its own size; answers as read(2) does.
ssize_t readAppending(int descriptor, QByteArray& gathered)
{
    char chunk[readChunkBytes];
    const ssize_t count = ::read(descriptor, chunk, sizeof chunk);
    if (count > 0)
        gathered.append(chunk, count);
    return count;
}

} // namespace

NonBlockingSocket::Direction::Direction(int descriptor, QSocketNotifier::Type type)
    : notifier(new QSocketNotifier(descriptor, type))
    , timer(new QTimer)
{
    // A notifier starts enabled, and an idle socket is nearly always writable, so it would fire
    // with nobody waiting.
    notifier->setEnabled(false);
    timer->setSingleShot(true);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, [this] { settle(true); });
    QObject::connect(timer.get(), &QTimer::timeout, [this] { settle(false); });
}

NonBlockingSocket::Direction::~Direction()
{
    // The descriptor is closed before the deletion comes round, and nothing
    // of this may fire meanwhile.
    notifier->setEnabled(false);
    timer->stop();
    QObject::disconnect(notifier.get(), nullptr, nullptr, nullptr);
    QObject::disconnect(timer.get(), nullptr, nullptr, nullptr);
}

void NonBlockingSocket::Direction::settle(bool ready)
{
    notifier->setEnabled(false);
    timer->stop();
    isReady = ready;
    // The waiter is taken out before it resumes, because the coroutine may wait on this direction
    // again or destroy it. Nothing may touch a member after the resume.
    if (const auto waiting = std::exchange(waiter, {}))
        waiting.resume();
}

NonBlockingSocket::Ready::Ready(Direction& direction, std::optional<std::chrono::milliseconds> timeout)
    : m_direction(direction), m_timeout(timeout)
{
}

void NonBlockingSocket::Ready::await_suspend(std::coroutine_handle<> waiter)
{
    m_direction.waiter = waiter;
    // Without a time-out only the notifier can end the wait.
    if (m_timeout)
        m_direction.timer->start(*m_timeout);
    m_direction.notifier->setEnabled(true);
}

NonBlockingSocket::NonBlockingSocket(int descriptor)
    : m_descriptor(descriptor)
    , m_readable(descriptor, QSocketNotifier::Read)
    , m_writable(descriptor, QSocketNotifier::Write)
{
}

NonBlockingSocket::~NonBlockingSocket()
{
    ::close(m_descriptor);
}

QCoro::Task<std::unique_ptr<NonBlockingSocket>> NonBlockingSocket::connect(sockaddr_un address,
    std::chrono::milliseconds timeout)
{
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (descriptor < 0)
        co_return std::unique_ptr<NonBlockingSocket>();
    // Owns the descriptor from here on, so every failed return closes it.
    std::unique_ptr<NonBlockingSocket> socket(new NonBlockingSocket(descriptor));
    // One deadline spans all attempts: 2000 ms with 5 ms pauses allows at most about 400. It is
    // checked only after a refusal, so even a zero time-out gets one attempt.
    const QDeadlineTimer deadline(timeout);
    for (;;) {
        if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            co_return socket;
        if (errno == EINTR)
            continue;
        // A Unix-domain listener whose backlog is full refuses at once
        // instead of keeping the connection pending: ask again shortly.
        if (!wouldBlock() || deadline.hasExpired())
            co_return std::unique_ptr<NonBlockingSocket>();
        co_await QCoro::sleepFor(backlogRetry);
    }
}

bool NonBlockingSocket::isQuiet() const
{
    // Poll reports a hang-up or an error even though only input is asked for, so zero means
    // neither has happened and no bytes wait. A failing poll returns -1 and counts as not quiet.
    pollfd now { .fd = m_descriptor, .events = POLLIN, .revents = 0 };
    return ::poll(&now, 1, 0) == 0;
}

// False can come after part of the data has gone out, so the connection must not be used for
// another request. Empty data succeeds without a system call.
QCoro::Task<bool> NonBlockingSocket::writeAll(QByteArray data, std::chrono::milliseconds timeout)
{
    qsizetype written = 0;
    while (written < data.size()) {
        // A send may take only part: if 60 of 100 bytes went, the next one offers 40 from offset
        // 60.
        const ssize_t count = ::send(m_descriptor, data.constData() + written, size_t(data.size() - written), MSG_NOSIGNAL);
        if (count > 0) {
            written += count;
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else if (count < 0 && wouldBlock()) {
            // The time-out starts anew with each wait, so it limits a stall and not the whole
            // transfer.
            if (!co_await Ready(m_writable, timeout))
                co_return false;
        } else {
            co_return false;
        }
    }
    co_return true;
}

QCoro::Task<std::optional<QByteArray>> NonBlockingSocket::readLine(std::optional<std::chrono::milliseconds> timeout,
    qsizetype limit)
{
    QByteArray gathered;
    for (;;) {
        if (!co_await Ready(m_readable, timeout))
            co_return std::nullopt;
        // Everything there is, until the socket has no more for now.
        for (;;) {
            // Earlier bytes are known to hold no line feed, so only the new ones are searched:
            // after "ab", reading "c", a line feed and "d" finds it at index 3 and yields "abc".
            const qsizetype before = gathered.size();
            const ssize_t count = readAppending(m_descriptor, gathered);
            if (count > 0) {
                const qsizetype newline = gathered.indexOf('\n', before);
                if (newline >= 0) {
                    gathered.truncate(newline);
                    // The line feed does not count towards the limit: with a limit of 4, a line of
                    // four bytes passes and one of five gives nothing.
                    co_return gathered.size() > limit ? std::nullopt : std::optional(std::move(gathered));
                }
                if (gathered.size() > limit)
                    co_return std::nullopt;
            } else if (count < 0 && errno == EINTR) {
                continue;
            } else if (count < 0 && wouldBlock()) {
                // Drained without a line feed: the outer loop waits again with a full time-out,
                // keeping what was gathered.
                break;
            } else {
                // A count of zero is the end of the stream, where an unfinished line is dropped.
                co_return std::nullopt;
            }
        }
    }
}

} // namespace velkin
