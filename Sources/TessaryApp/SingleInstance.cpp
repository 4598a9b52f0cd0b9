/*
 * Decides at launch whether this process becomes the running copy. claim tries the lock first;
 * when it is held, forward sends the request over the socket, and its reply chooses between
 * ending, waiting for the lock and asking the holder to quit. The copy that results listens on the
 * same socket, where accept registers each connection in m_pending and read gathers its bytes
 * until a line is complete, answers, and emits received.
 */
#include "TessaryApp/SingleInstance.h"

#include "Core/Support/Log.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <csignal>

namespace velkin {

namespace {

constexpr QByteArrayView acknowledgement = "ok\n";

QString lockPath(const QString& folder)
{
    return folder + QStringLiteral("/Velkin.lock");
}

QString socketPathIn(const QString& folder)
{
    return folder + QStringLiteral("/Velkin.socket");
}

// Whether the process runs this very program: a lock file may name a process
// id that has since been given to another program.
bool runsThisProgram(qint64 pid)
{
    const QString theirs = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath();
    // A lookup that fails gives an empty path; without the first test, two failed lookups would
    // compare equal.
    return !theirs.isEmpty() && theirs == QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
}

} // namespace

QString SingleInstance::standardFolder()
{
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString folder = QDir(base).filePath(QStringLiteral("Velkin"));
    QDir().mkpath(folder);
    // Set on every call, because mkpath leaves the permissions of an existing folder as they were.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

SingleInstance::Claim SingleInstance::claim(const QString& folder, const InstanceMessage& message, Config config)
{
    auto lock = std::make_unique<QLockFile>(lockPath(folder));
    // A live copy keeps its lock however long it runs; only a dead one's
    // lock is stale.
    lock->setStaleLockTime(0);
    // Does not wait. Success, on a first launch or over a dead copy's lock, skips straight to
    // creating the instance.
    if (!lock->tryLock(0)) {
        const Reply reply = forward(socketPathIn(folder), message, config);
        if (reply == Reply::Taken)
            return Claim { nullptr, true };
        // Covers a refused and a silent reply alike, ahead of the branches that wait or signal, so
        // a launch with a link ends here.
        if (std::holds_alternative<InstanceMessage::OpenLink>(message.value)) {
            qCWarning(Log::session()).noquote() << QStringLiteral("The running copy did not take the link");
            return Claim { nullptr, false };
        }
        if (reply == Reply::Refused) {
            // It answered, so it runs: it is quitting, and its lock comes
            // free, or it could not take the request.
            if (!lock->tryLock(int(config.quitLimit.count()))) {
                qCWarning(Log::session()).noquote() << QStringLiteral("The running copy did not take the request");
                return Claim { nullptr, false };
            }
        } else if (!askToQuit(*lock, config)) {
            qCWarning(Log::session()).noquote()
                << QStringLiteral("The older copy did not quit in time; carrying on beside it");
            // Later launches still find the lock held by the older copy, but listen takes over the
            // socket path, so their requests come to this one.
            lock.reset();
        }
    }
    std::unique_ptr<SingleInstance> instance(new SingleInstance(folder, std::move(lock), config));
    // A failure here is not fatal: the copy runs on and keeps its lock, if it has one.
    if (!instance->listen())
        qCWarning(Log::session()).noquote() << QStringLiteral("Later launches cannot reach this copy: %1")
                                                   .arg(instance->m_server->errorString());
    return Claim { std::move(instance), false };
}

SingleInstance::Reply SingleInstance::forward(const QString& socketPath, const InstanceMessage& message, Config config)
{
    const std::optional<QByteArray> line = message.line();
    if (!line) {
        qCWarning(Log::session()).noquote() << QStringLiteral("The link is too long or holds a control character; it was not handed over");
        return Reply::Refused;
    }
    // Connecting may use the full limit, and the exchange after it gets a fresh one, so with 2000
    // ms the two can take about 4 seconds together.
    const int limit = int(config.answerLimit.count());
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(limit))
        return Reply::Silent;
    socket.write(*line);
    QDeadlineTimer deadline(limit);
    socket.waitForBytesWritten(int(deadline.remainingTime()));
    QByteArray answer;
    // The answer may come in pieces. The loop ends at a line feed, at the deadline shared with the
    // write, or when the connection closes.
    while (!answer.contains('\n') && socket.waitForReadyRead(int(deadline.remainingTime())))
        answer += socket.readAll();
    if (answer == acknowledgement)
        return Reply::Taken;
    // Closing the connection is an answer too.
    return answer.isEmpty() && socket.state() == QLocalSocket::ConnectedState ? Reply::Silent : Reply::Refused;
}

bool SingleInstance::askToQuit(QLockFile& lock, Config config)
{
    qint64 pid = 0;
    QString host;
    QString application;
    // The signal is sent only when the recorded process is confirmed to be this program. Otherwise
    // nobody is signalled, and the wait for the lock below still runs.
    if (lock.getLockInfo(&pid, &host, &application) && pid > 0 && runsThisProgram(pid)) {
        qCInfo(Log::session()).noquote() << QStringLiteral("Asking an older copy to quit (pid %1)").arg(pid);
        ::kill(pid_t(pid), SIGTERM);
    }
    return lock.tryLock(int(config.quitLimit.count()));
}

SingleInstance::SingleInstance(QString folder, std::unique_ptr<QLockFile> lock, Config config)
    : m_folder(std::move(folder))
    , m_lock(std::move(lock))
    , m_config(config)
    , m_server(new QLocalServer(this))
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::socketPath() const
{
    return socketPathIn(m_folder);
}

bool SingleInstance::listen()
{
    // The option is applied when listening begins, so it has to be set before that.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
    // What is left at the path belongs to a copy that is gone, or to one
    // that no longer answers and was asked to quit.
    QLocalServer::removeServer(socketPath());
    return m_server->listen(socketPath());
}

void SingleInstance::accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // A surplus connection has no handlers yet, so it is deleted here rather than by the
        // disconnected handler below.
        if (m_pending.size() >= m_config.connectionLimit) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        m_pending.insert(socket, {});
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            socket->deleteLater();
        });
        // Counted from acceptance, so a peer that sends slowly gains no time. With the socket as
        // context, the timer lapses if the socket is deleted first.
        QTimer::singleShot(m_config.answerLimit, socket, [socket] { socket->abort(); });
        // Bytes may have arrived before readyRead was connected; with none there, the call just
        // leaves the entry waiting.
        read(socket);
    }
}

void SingleInstance::read(QLocalSocket* socket)
{
    const auto pending = m_pending.find(socket);
    // The entry is gone once a line has been handled, so a connection carries one request and
    // later bytes are ignored.
    if (pending == m_pending.end())
        return;
    QByteArray& buffer = *pending;
    // Reads at most one byte past the limit, so the buffer never exceeds 16385 bytes. That extra
    // byte is what tells an overlong line from one still arriving.
    buffer += socket->read(InstanceMessage::lineLimit - buffer.size() + 1);
    const qsizetype end = buffer.indexOf('\n');
    if (end < 0) {
        if (buffer.size() > InstanceMessage::lineLimit) {
            qCWarning(Log::session()).noquote() << QStringLiteral("A request from a later launch was too long");
            // Erased before the abort, because the disconnected handler may change m_pending and
            // invalidate this iterator.
            m_pending.erase(pending);
            socket->abort();
        }
        return;
    }
    const std::optional<InstanceMessage> message = InstanceMessage::read(QByteArrayView(buffer).first(end));
    // The buffer reference ends with the entry; the message holds its own text by now.
    m_pending.erase(pending);
    if (!message) {
        qCWarning(Log::session()).noquote() << QStringLiteral("A request from a later launch was not understood");
        socket->abort();
        return;
    }
    // The answer leaves before the request is acted on, which may take
    // longer than the launch waits.
    socket->write(acknowledgement.toByteArray());
    // Pushes the answer out now, as the event loop does not resume until the slots of received
    // return.
    socket->flush();
    socket->disconnectFromServer();
    Q_EMIT received(*message);
}

} // namespace velkin
