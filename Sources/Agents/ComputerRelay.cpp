#include "Agents/ComputerRelay.h"

#include "Agents/ComputerRelayError.h"
#include "Core/JSON/JSONText.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velkin {

namespace {

// One call waiting for its answer from the main thread.
struct Exchange {
    std::mutex lock;
    std::condition_variable answered;
    std::optional<ComputerReply> reply;

    void settle(ComputerReply value)
    {
        {
            std::lock_guard guard(lock);
            if (reply)
                return;
            reply = std::move(value);
        }
        answered.notify_all();
    }

    ComputerReply wait()
    {
        std::unique_lock guard(lock);
        answered.wait(guard, [this] { return reply.has_value(); });
        return *reply;
    }
};

bool isPeerOf(int descriptor, uid_t user)
{
    ucred peer {};
    socklen_t size = sizeof peer;
    return ::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == user;
}

// The socket's folder, private to this user: made when missing, and refused
// when it is a link or belongs to someone else.
void makeFolderPrivate(const QString& folder)
{
    if (!QDir().mkpath(folder))
        throw ComputerRelayError(ComputerRelayError::UnsafeFolder { errno ? errno : EACCES });
    const QByteArray path = QFile::encodeName(folder);
    struct stat status;
    if (::lstat(path.constData(), &status) != 0)
        throw ComputerRelayError(ComputerRelayError::UnsafeFolder { errno });
    if (!S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
        throw ComputerRelayError(ComputerRelayError::UnsafeFolder { EPERM });
    if ((status.st_mode & 07777) != 0700 && ::chmod(path.constData(), 0700) != 0)
        throw ComputerRelayError(ComputerRelayError::UnsafeFolder { errno });
}

} // namespace

// What the connection threads share with the relay: they never touch the
// relay itself, which may be gone while they still wait.
struct ComputerRelay::Hub {
    std::mutex lock;
    // Where calls are handed to the main thread; null once the relay is gone.
    QObject* context = nullptr;
    Handler handler;
    std::chrono::milliseconds requestTimeout;
    qsizetype lineLimit;
    uid_t user;
    std::set<std::shared_ptr<Exchange>> pending;
    // The connections being served, which the relay ends as it goes.
    std::set<int> connections;

    void serve(int descriptor);
    ComputerReply dispatch(ComputerCall call);
};

ComputerReply ComputerRelay::Hub::dispatch(ComputerCall call)
{
    auto exchange = std::make_shared<Exchange>();
    {
        std::lock_guard guard(lock);
        if (!context)
            return ComputerReply::unreachable();
        pending.insert(exchange);
        QMetaObject::invokeMethod(
            context,
            [handler = handler, context = context, exchange, call = std::move(call)]() mutable {
                auto answer = [handler, exchange, call = std::move(call)]() mutable -> QCoro::Task<void> {
                    ComputerReply reply = co_await handler(std::move(call));
                    exchange->settle(std::move(reply));
                };
                detach(std::move(answer), context, Log::agents());
            },
            Qt::QueuedConnection);
    }
    ComputerReply reply = exchange->wait();
    std::lock_guard guard(lock);
    pending.erase(exchange);
    return reply;
}

// Whether the client sent more, waiting as long as it takes: a tool server
// keeps its connection for its life, resting between calls. False once it
// hung up, or once the relay went and ended the wait.
bool moreArrives(int descriptor)
{
    pollfd waiting { .fd = descriptor, .events = POLLIN, .revents = 0 };
    for (;;) {
        const int ready = ::poll(&waiting, 1, -1);
        if (ready < 0 && errno == EINTR)
            continue;
        return ready > 0 && (waiting.revents & POLLIN);
    }
}

void ComputerRelay::Hub::serve(int descriptor)
{
    // Another user's process never gets as far as a read.
    if (!isPeerOf(descriptor, user)) {
        ::close(descriptor);
        return;
    }
    {
        std::lock_guard guard(lock);
        connections.insert(descriptor);
    }
    // Each line of a connection is one call, answered before the next is
    // read; the first must come within the request time-out, as must every
    // line once its first byte has come.
    UnixSocket::setReceiveTimeout(descriptor, requestTimeout);
    for (bool first = true; first || moreArrives(descriptor); first = false) {
        const auto line = UnixSocket::readLine(descriptor, lineLimit);
        if (!line)
            break;
        std::optional<ComputerCall> call;
        try {
            call = ComputerCall::fromJson(JSONText::read(*line));
        } catch (const std::exception&) {
        }
        // A client that sends what is no call is answered and let go.
        const ComputerReply reply = call ? dispatch(std::move(*call)) : ComputerReply::error(badRequest.toString());
        if (!UnixSocket::writeAll(descriptor, JSONText::write(reply.toJson()) + '\n') || !call)
            break;
    }
    {
        std::lock_guard guard(lock);
        connections.erase(descriptor);
    }
    ::close(descriptor);
}

ComputerRelay::ComputerRelay(Dependencies dependencies, Config config, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_config(config)
    , m_hub(std::make_shared<Hub>())
{
    m_hub->context = this;
    m_hub->handler = m_dependencies.handler;
    m_hub->requestTimeout = m_config.requestTimeout;
    m_hub->lineLimit = m_config.lineLimit;
    m_hub->user = m_config.user;
}

ComputerRelay::~ComputerRelay()
{
    m_stopWatchdog.cancel();
    stop();
    std::lock_guard guard(m_hub->lock);
    m_hub->context = nullptr;
    for (const auto& exchange : m_hub->pending)
        exchange->settle(ComputerReply::unreachable());
    // Their clients connect anew, to whatever listens on the path then.
    for (const int connection : m_hub->connections)
        ::shutdown(connection, SHUT_RDWR);
}

void ComputerRelay::start()
{
    stop();
    const auto address = UnixSocket::address(m_dependencies.socketPath);
    if (!address)
        throw ComputerRelayError(ComputerRelayError::PathTooLong {});
    makeFolderPrivate(QFileInfo(m_dependencies.socketPath).absolutePath());

    const QByteArray path = QFile::encodeName(m_dependencies.socketPath);
    ::unlink(path.constData());
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener < 0)
        throw ComputerRelayError(ComputerRelayError::CannotListen { errno });
    const auto fail = [listener](int error) {
        ::close(listener);
        throw ComputerRelayError(ComputerRelayError::CannotListen { error });
    };
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0)
        fail(errno);
    if (::chmod(path.constData(), 0600) != 0)
        fail(errno);
    if (::listen(listener, 16) != 0)
        fail(errno);

    m_listener = listener;
    m_bound = fileIdentity();
    m_notifier = std::make_unique<QSocketNotifier>(listener, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &ComputerRelay::acceptConnections);
}

void ComputerRelay::stop()
{
    if (m_listener < 0)
        return;
    m_notifier.reset();
    ::close(std::exchange(m_listener, -1));
    // A socket another process has put at the path meanwhile stays.
    if (m_bound && fileIdentity() == m_bound)
        ::unlink(QFile::encodeName(m_dependencies.socketPath).constData());
    m_bound.reset();
}

std::optional<ComputerRelay::FileIdentity> ComputerRelay::fileIdentity() const
{
    struct stat status;
    if (::stat(QFile::encodeName(m_dependencies.socketPath).constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity { status.st_dev, status.st_ino };
}

bool ComputerRelay::isHealthy() const
{
    return m_listener >= 0 && m_bound && fileIdentity() == m_bound;
}

bool ComputerRelay::ensureRunning()
{
    if (isHealthy())
        return true;
    // Never waits: the watchdog asks from the main thread.
    if (UnixSocket::hasListener(m_dependencies.socketPath))
        return false;
    try {
        start();
    } catch (const std::exception& error) {
        qCWarning(Log::agents()).noquote() << "The computer relay didn't restart:" << error.what();
        return false;
    }
    qCInfo(Log::agents()) << "The computer relay restarted";
    return true;
}

void ComputerRelay::startWatchdog()
{
    if (m_isWatching)
        return;
    m_isWatching = true;
    auto loop = [relay = QPointer(this), sleeper = &m_dependencies.sleeper, period = m_config.watchdogPeriod,
                    stop = m_stopWatchdog]() -> QCoro::Task<void> {
        for (;;) {
            co_await sleeper->sleep(period, stop);
            if (stop.isCancelled() || !relay)
                co_return;
            relay->ensureRunning();
        }
    };
    detach(std::move(loop), this, Log::agents());
}

void ComputerRelay::acceptConnections()
{
    for (;;) {
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            return;
        std::thread([hub = m_hub, connection] { hub->serve(connection); }).detach();
    }
}

} // namespace velkin
