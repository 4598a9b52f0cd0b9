/*
 * Listens on a Unix socket and gives each accepted client a ComputerRelayConnection. start()
 * prepares the folder, binds, listens and records the socket file's identity in m_bound; stop()
 * and isHealthy() compare the path with that record to tell whether the file there is still this
 * relay's. The watchdog calls ensureRunning() after each sleep, which starts the relay again when
 * that check fails and nobody else listens on the path.
 */
#include "Agents/ComputerRelay.h"

#include "Agents/ComputerRelayConnection.h"
#include "Agents/ComputerRelayError.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <cerrno>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velkin {

namespace {

// The kernel records these credentials when the peer connects, so they don't depend on anything
// the peer sends. A failed query counts as no match.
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
    // lstat() doesn't follow a link, so a link to a folder fails the S_ISDIR test below; stat()
    // would describe its target.
    if (::lstat(path.constData(), &status) != 0)
        throw ComputerRelayError(ComputerRelayError::UnsafeFolder { errno });
    if (!S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
        throw ComputerRelayError(ComputerRelayError::UnsafeFolder { EPERM });
    // The mask takes in the setuid, setgid and sticky bits, so a folder of mode 01700 is also set
    // to 0700.
    if ((status.st_mode & 07777) != 0700 && ::chmod(path.constData(), 0700) != 0)
        throw ComputerRelayError(ComputerRelayError::UnsafeFolder { errno });
}

} // namespace

ComputerRelay::ComputerRelay(Dependencies dependencies, Config config, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_config(config)
{
}

ComputerRelay::~ComputerRelay()
{
    // The watchdog's loop holds a copy of this token and returns once it sees it cancelled.
    m_stopWatchdog.cancel();
    stop();
    // The connections, this relay's children, close as it goes; their
    // clients connect anew, to whatever listens on the path then.
}

void ComputerRelay::start()
{
    // Lets start() serve as a restart too: a listener still open is closed before a new one is
    // bound.
    stop();
    const auto address = UnixSocket::address(m_dependencies.socketPath);
    if (!address)
        throw ComputerRelayError(ComputerRelayError::PathTooLong {});
    makeFolderPrivate(QFileInfo(m_dependencies.socketPath).absolutePath());

    // bind() fails when a file exists at the path, even one left by a process that has ended, so
    // the path is cleared first.
    const QByteArray path = QFile::encodeName(m_dependencies.socketPath);
    ::unlink(path.constData());
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener < 0)
        throw ComputerRelayError(ComputerRelayError::CannotListen { errno });
    // m_listener isn't set until listen() has succeeded, so stop() wouldn't close this descriptor.
    // The error comes in as an argument because close() may change errno.
    const auto fail = [listener](int error) {
        ::close(listener);
        throw ComputerRelayError(ComputerRelayError::CannotListen { error });
    };
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0)
        fail(errno);
    // Narrowed before listen(), so no client can connect while the file still has the mode that
    // bind() gave it.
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
    // Removed before the descriptor is closed, since the system may hand the same number to
    // another file.
    m_notifier.reset();
    ::close(std::exchange(m_listener, -1));
    // A socket another process has put at the path meanwhile stays.
    if (m_bound && fileIdentity() == m_bound)
        ::unlink(QFile::encodeName(m_dependencies.socketPath).constData());
    m_bound.reset();
}

// Device and inode together identify a file, so a socket replaced at the same path gives a
// different pair.
std::optional<ComputerRelay::FileIdentity> ComputerRelay::fileIdentity() const
{
    struct stat status;
    if (::stat(QFile::encodeName(m_dependencies.socketPath).constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity { status.st_dev, status.st_ino };
}

bool ComputerRelay::isHealthy() const
{
    // An open listener isn't enough: once its file is deleted or replaced, clients can't reach it
    // by the path.
    return m_listener >= 0 && m_bound && fileIdentity() == m_bound;
}

// Returns whether this relay is listening in the end. If another listener holds the path, it is
// left in place and the answer is false.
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
    // The relay may be destroyed during a sleep, so the loop holds a QPointer and checks it after
    // each one. The first check comes a full period after the start.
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
    // One activation may stand for several waiting clients. The listener is non-blocking, so
    // accept4() fails once the queue is empty, and that ends the loop.
    for (;;) {
        const int descriptor = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (descriptor < 0)
            return;
        // Another user's process never gets as far as a read.
        if (!isPeerOf(descriptor, m_config.user)) {
            ::close(descriptor);
            continue;
        }
        auto* connection = new ComputerRelayConnection(descriptor, m_dependencies.handler,
            { .requestTimeout = m_config.requestTimeout, .lineLimit = m_config.lineLimit }, this);
        // Deleted later, not at once, because the connection is still emitting its own signal
        // here.
        connect(connection, &ComputerRelayConnection::closed, connection, &QObject::deleteLater);
    }
}

} // namespace velkin
