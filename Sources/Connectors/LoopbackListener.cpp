#include "Connectors/LoopbackListener.h"

#include "Connectors/MCPOAuth.h"
#include "Connectors/OAuthError.h"
#include "Core/Support/Deadline.h"

#include <QTimer>

#include <algorithm>

namespace velkin {

namespace {

bool isCallbackTarget(const QString& target)
{
    return target == MCPOAuth::redirectPath || target.startsWith(MCPOAuth::redirectPath + u'?');
}

} // namespace

LoopbackListener::LoopbackListener(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(dependencies)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection())
            accept(socket);
    });
}

LoopbackListener::~LoopbackListener()
{
    stop();
}

QCoro::Task<int> LoopbackListener::start(int port)
{
    if (!m_server.listen(QHostAddress::LocalHost, quint16(std::clamp(port, 0, 65535))))
        throw OAuthError::failed(m_server.errorString());
    m_port = m_server.serverPort();
    co_return m_port;
}

void LoopbackListener::accept(QTcpSocket* socket)
{
    socket->setParent(this);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    auto head = std::make_shared<QByteArray>();
    auto examined = std::make_shared<bool>(false);
    const auto read = [this, socket, head, examined] {
        if (*examined)
            return;
        head->append(socket->read(requestLimit - head->size()));
        if (head->contains("\r\n") || head->size() >= requestLimit) {
            *examined = true;
            examine(socket, *head);
        }
    };
    connect(socket, &QTcpSocket::readyRead, this, read);
    QTimer::singleShot(readTimeout, socket, [socket, examined] {
        if (!*examined) {
            *examined = true;
            refuse(socket);
        }
    });
    read();
}

void LoopbackListener::examine(QTcpSocket* socket, const QByteArray& head)
{
    const QString text = QString::fromUtf8(head);
    const QString requestLine = text.section(QStringLiteral("\r\n"), 0, 0, QString::SectionSkipEmpty);
    const QStringList parts = requestLine.split(u' ', Qt::SkipEmptyParts);
    const QString target = parts.size() > 1 ? parts[1] : QString();
    // Exactly one callback is taken: a second one cannot replace the first.
    if (!head.contains("\r\n") || !isCallbackTarget(target) || m_arrived) {
        refuse(socket);
        return;
    }
    const QUrl url(QStringLiteral("http://127.0.0.1:%1").arg(m_port) + target, QUrl::StrictMode);
    if (!url.isValid()) {
        refuse(socket);
        return;
    }
    m_connection = socket;
    deliver(url);
}

void LoopbackListener::refuse(QTcpSocket* socket)
{
    socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    letGo(socket);
}

void LoopbackListener::letGo(QTcpSocket* socket)
{
    // An answered browser is no longer the listener's: stop() must not cut
    // its answer short. It goes once the answer is out.
    socket->setParent(nullptr);
    socket->disconnectFromHost();
}

void LoopbackListener::deliver(std::optional<QUrl> url)
{
    if (url && !m_arrived)
        m_arrived = url;
    if (m_waiter) {
        auto waiter = std::move(*m_waiter);
        m_waiter.reset();
        waiter.resolve(std::move(url));
    }
}

QCoro::Task<std::optional<QUrl>> LoopbackListener::callback(std::chrono::milliseconds timeout)
{
    if (m_arrived)
        co_return m_arrived;
    // One waiter at a time: an earlier one is let go with nothing.
    deliver(std::nullopt);
    OneShot<std::optional<QUrl>> waiter;
    m_waiter = waiter;
    // Named, not written inside the co_await: GCC 12 destroys a lambda
    // temporary of a co_await expression twice.
    auto arrival = [waiter]() -> QCoro::Task<std::optional<QUrl>> { co_return co_await waiter; };
    co_return co_await Deadline::first(m_dependencies.sleeper, timeout, std::move(arrival));
}

void LoopbackListener::finish(const QString& page)
{
    QPointer<QTcpSocket> connection = std::exchange(m_connection, nullptr);
    if (!connection)
        return;
    const QByteArray body = page.toUtf8();
    connection->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    letGo(connection);
}

void LoopbackListener::stop()
{
    m_server.close();
    if (QPointer<QTcpSocket> connection = std::exchange(m_connection, nullptr))
        connection->abort();
    // Browsers still being read are closed too.
    for (QTcpSocket* socket : findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly))
        socket->abort();
    deliver(std::nullopt);
}

} // namespace velkin
