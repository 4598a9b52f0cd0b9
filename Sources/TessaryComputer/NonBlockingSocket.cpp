#include "TessaryComputer/NonBlockingSocket.h"

#include "Core/Support/OneShot.h"

#include <QCoro/QCoroTimer>
#include <QDeadlineTimer>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velkin {

namespace {

// How often a listener with a full backlog is asked again.
constexpr std::chrono::milliseconds backlogRetry { 5 };
// A line is read in chunks that grow with it from the smallest to the
// largest: a short reply never takes, and frees, a large block.
constexpr qsizetype smallestReadBytes = 4'096;
constexpr qsizetype largestReadBytes = 65'536;

bool wouldBlock() { return errno == EAGAIN || errno == EWOULDBLOCK; }

} // namespace

NonBlockingSocket::NonBlockingSocket(int descriptor)
    : m_descriptor(descriptor)
    , m_readable(new QSocketNotifier(descriptor, QSocketNotifier::Read))
    , m_writable(new QSocketNotifier(descriptor, QSocketNotifier::Write))
{
    m_readable->setEnabled(false);
    m_writable->setEnabled(false);
}

NonBlockingSocket::~NonBlockingSocket()
{
    // The descriptor is closed before the notifiers' deletion comes round.
    m_readable->setEnabled(false);
    m_writable->setEnabled(false);
    ::close(m_descriptor);
}

QCoro::Task<std::unique_ptr<NonBlockingSocket>> NonBlockingSocket::connect(sockaddr_un address,
    std::chrono::milliseconds timeout)
{
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (descriptor < 0)
        co_return std::unique_ptr<NonBlockingSocket>();
    std::unique_ptr<NonBlockingSocket> socket(new NonBlockingSocket(descriptor));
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
    pollfd now { .fd = m_descriptor, .events = POLLIN, .revents = 0 };
    return ::poll(&now, 1, 0) == 0;
}

QCoro::Task<bool> NonBlockingSocket::writeAll(QByteArray data, std::chrono::milliseconds timeout)
{
    qsizetype written = 0;
    while (written < data.size()) {
        const ssize_t count = ::send(m_descriptor, data.constData() + written, size_t(data.size() - written), MSG_NOSIGNAL);
        if (count > 0) {
            written += count;
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else if (count < 0 && wouldBlock()) {
            if (!co_await ready(m_writable, timeout))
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
        const qsizetype before = gathered.size();
        const qsizetype chunk = std::clamp(before, smallestReadBytes, largestReadBytes);
        gathered.resize(before + chunk);
        const ssize_t count = ::read(m_descriptor, gathered.data() + before, size_t(chunk));
        gathered.resize(before + std::max<ssize_t>(count, 0));
        if (count > 0) {
            const qsizetype newline = gathered.indexOf('\n', before);
            if (newline >= 0) {
                gathered.truncate(newline);
                co_return gathered.size() > limit ? std::nullopt : std::optional(std::move(gathered));
            }
            if (gathered.size() > limit)
                co_return std::nullopt;
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else if (count < 0 && wouldBlock()) {
            if (!co_await ready(m_readable, timeout))
                co_return std::nullopt;
        } else {
            co_return std::nullopt;
        }
    }
}

QCoro::Task<bool> NonBlockingSocket::ready(Notifier& notifier, std::optional<std::chrono::milliseconds> timeout)
{
    std::unique_ptr<QTimer, DeleteLater> timer;
    OneShot<bool> outcome;
    const QMetaObject::Connection activated
        = QObject::connect(notifier.get(), &QSocketNotifier::activated, [outcome]() mutable { outcome.resolve(true); });
    if (timeout) {
        timer.reset(new QTimer);
        timer->setSingleShot(true);
        QObject::connect(timer.get(), &QTimer::timeout, [outcome]() mutable { outcome.resolve(false); });
        timer->start(*timeout);
    }
    notifier->setEnabled(true);
    const bool isReady = co_await outcome;
    notifier->setEnabled(false);
    QObject::disconnect(activated);
    if (timer)
        timer->stop();
    co_return isReady;
}

} // namespace velkin
