#include "TessaryComputer/FakeComputerRelay.h"

#include "Core/Computer/ComputerReply.h"
#include "Core/JSON/JSONText.h"
#include "Core/Computer/UnixSocket.h"

#include <QFile>

#include <cerrno>

#include <sys/socket.h>
#include <unistd.h>

namespace velkin {

FakeComputerRelay::FakeComputerRelay(Respond respond, Calls calls, QString path)
    : m_respond(std::move(respond))
    , m_calls(calls)
{
    m_path = path.isEmpty() ? m_folder.filePath(QStringLiteral("computer.sock")) : std::move(path);
    const auto address = UnixSocket::address(m_path);
    if (!address)
        return;
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0)
        return;
    // Whatever an earlier relay left at the path goes, as the application's does.
    ::unlink(QFile::encodeName(m_path).constData());
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0
        || ::listen(listener, 64) != 0) {
        ::close(listener);
        return;
    }
    m_listener = listener;
    m_acceptor = std::thread([this] { acceptLoop(); });
}

FakeComputerRelay::~FakeComputerRelay()
{
    {
        const std::lock_guard locker(m_lock);
        m_stopping = true;
    }
    m_stopped.notify_all();
    {
        // Connections resting between calls end with the relay.
        const std::lock_guard locker(m_lock);
        for (const int connection : m_open)
            ::shutdown(connection, SHUT_RDWR);
    }
    if (m_listener >= 0) {
        // Wakes the blocked accept.
        ::shutdown(m_listener, SHUT_RDWR);
        m_acceptor.join();
        ::close(m_listener);
    }
    std::unique_lock locker(m_lock);
    m_served.wait(locker, [this] { return m_serving == 0; });
}

QList<QByteArray> FakeComputerRelay::requests() const
{
    const std::lock_guard locker(m_lock);
    return m_requests;
}

QByteArray FakeComputerRelay::replyLine(const QString& text, const std::optional<QString>& image, bool isError)
{
    return JSONText::write(ComputerReply { text, image, isError }.toJson()) + '\n';
}

void FakeComputerRelay::acceptLoop()
{
    for (;;) {
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        const std::lock_guard locker(m_lock);
        if (m_stopping) {
            ::close(connection);
            return;
        }
        ++m_connections;
        ++m_serving;
        m_open.insert(connection);
        std::thread([this, connection] { serve(connection); }).detach();
    }
}

int FakeComputerRelay::open() const
{
    const std::lock_guard locker(m_lock);
    return m_serving;
}

void FakeComputerRelay::serve(int connection)
{
    // A client that connects and never writes must not hold up the end.
    UnixSocket::setReceiveTimeout(connection, std::chrono::seconds(10));
    for (bool first = true; first || m_calls == Calls::ManyPerConnection; first = false) {
        const auto request = UnixSocket::readLine(connection);
        if (!first && !request)
            break;
        if (request) {
            const std::lock_guard locker(m_lock);
            m_requests.append(*request);
        }
        const auto answer = m_respond(request);
        if (!answer) {
            std::unique_lock locker(m_lock);
            m_stopped.wait(locker, [this] { return m_stopping; });
            break;
        }
        if (!UnixSocket::writeAll(connection, *answer) || !request)
            break;
    }
    const std::lock_guard locker(m_lock);
    m_open.erase(connection);
    ::close(connection);
    --m_serving;
    m_served.notify_all();
}

} // namespace velkin
