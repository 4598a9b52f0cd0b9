/*
 * Plays an HTTP server on loopback for tests: a request is recorded, shown to the test's hook,
 * then answered from a table keyed by method and decoded path, with 404 for the rest. An answer
 * goes out as raw bytes, as a body with its length, or as timed chunks, and the connection is
 * closed after it. A silent answer leaves the socket open until the client or the destructor ends
 * it.
 */
#include "TestSupport/FakeVelkinServer.h"

#include <QHostAddress>
#include <QHttpServerRequest>
#include <QTcpServer>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace velkin {

namespace {

QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    default:
        return "OTHER";
    }
}

// The method is matched by exact case, so a script must use the upper-case names that methodName
// gives, as in "GET /v1/me".
QByteArray key(const QByteArray& method, const QString& path) { return method + ' ' + path.toUtf8(); }

// Header names are compared without regard to case, as HTTP asks; the first match wins when a name
// repeats.
std::optional<QByteArray> findHeader(const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& name)
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

// Accepts connections that acknowledge what they receive as a distant server
// does: Linux leaves delayed-acknowledgement mode after each delayed
// acknowledgement, so it is asked for again before every read.
class DelayedAcknowledgingServer final : public QTcpServer {
protected:
    void incomingConnection(qintptr descriptor) override
    {
        const auto delay = [descriptor] {
            const int quick = 0;
            setsockopt(int(descriptor), IPPROTO_TCP, TCP_QUICKACK, &quick, sizeof quick);
        };
        // Covers the first segment, which can arrive before readyRead has ever fired.
        delay();
        auto* socket = new QTcpSocket(this);
        // Connected first, so that it runs before the HTTP server reads.
        connect(socket, &QTcpSocket::readyRead, socket, delay);
        socket->setSocketDescriptor(descriptor);
        addPendingConnection(socket);
    }
};

} // namespace

FakeAnswer FakeAnswer::json(int status, const QByteArray& body)
{
    return FakeAnswer { .status = status, .headers = { { "Content-Type", "application/json" } }, .body = body };
}

bool ReceivedRequest::hasHeader(const QByteArray& name) const { return findHeader(headers, name).has_value(); }

QByteArray ReceivedRequest::header(const QByteArray& name) const { return findHeader(headers, name).value_or(QByteArray()); }

FakeVelkinServer::FakeVelkinServer(Acknowledgements acknowledgements)
{
    // Port 0 lets the system choose a free port; listen() returns the chosen one, or 0 on failure,
    // which isListening() reports.
    if (acknowledgements == Acknowledgements::AtOnce) {
        m_port = listen(QHostAddress::LocalHost, 0);
        return;
    }
    auto* server = new DelayedAcknowledgingServer;
    if (server->listen(QHostAddress::LocalHost, 0)) {
        m_port = server->serverPort();
        // bind() makes this object the server's parent, so only the failing branch has to delete
        // it, and there m_port stays 0.
        bind(server);
    } else {
        delete server;
    }
}

FakeVelkinServer::~FakeVelkinServer()
{
    // The entries are QPointers, so a socket that is already destroyed reads as null and is
    // skipped.
    for (const auto& socket : m_sockets) {
        if (socket)
            socket->abort();
    }
}

QUrl FakeVelkinServer::baseURL() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_port)); }

void FakeVelkinServer::answer(const QByteArray& method, const QString& path, FakeAnswer answer)
{
    m_answers.insert(key(method, path), std::move(answer));
}

const ReceivedRequest& FakeVelkinServer::last() const
{
    static const ReceivedRequest none;
    if (m_requests.isEmpty()) {
        ADD_FAILURE() << "the fake server received no request";
        return none;
    }
    return m_requests.last();
}

bool FakeVelkinServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    const ReceivedRequest received {
        .method = methodName(request.method()),
        .path = request.url().path(),
        .encodedPath = request.url().path(QUrl::FullyEncoded).toUtf8(),
        .url = request.url(),
        .headers = request.headers(),
        .body = request.body(),
    };
    // Recorded before the hook runs, so the hook can already read the request through last(). The
    // table is looked up after the hook, which may therefore still script the answer to this very
    // request.
    m_requests.append(received);
    m_sockets.append(socket);
    if (onRequest)
        onRequest(received);
    const auto found = m_answers.constFind(key(received.method, received.path));
    send(socket, found == m_answers.cend() ? FakeAnswer::empty(404) : *found);
    return true;
}

void FakeVelkinServer::missingHandler(const QHttpServerRequest&, QTcpSocket* socket) { send(socket, FakeAnswer::empty(404)); }

void FakeVelkinServer::send(QTcpSocket* socket, const FakeAnswer& answer)
{
    if (answer.silent)
        return;
    if (answer.raw) {
        socket->write(*answer.raw);
        // Unlike abort(), this lets the bytes still queued go out before closing.
        socket->disconnectFromHost();
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " Scripted\r\nConnection: close\r\n";
    for (const auto& [name, value] : answer.headers)
        head += name + ": " + value + "\r\n";
    if (answer.chunks.isEmpty()) {
        head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n\r\n";
        socket->write(head + answer.body);
        socket->disconnectFromHost();
        return;
    }
    socket->write(head + "Transfer-Encoding: chunked\r\n\r\n");
    // One chunk per interval, then the closing empty chunk.
    auto remaining = std::make_shared<QList<QByteArray>>(answer.chunks);
    // The socket is the timer's parent and the connection's context, so a client that leaves early
    // takes the timer with it and no chunk is written to a destroyed socket.
    auto* timer = new QTimer(socket);
    QObject::connect(timer, &QTimer::timeout, socket, [timer, remaining, socket, cutShort = answer.cutShort] {
        // With two chunks and an interval of 50 ms, they leave at about 50 and 100 ms, and the
        // stream ends at about 150 ms.
        if (remaining->isEmpty()) {
            timer->stop();
            if (!cutShort)
                socket->write("0\r\n\r\n");
            socket->disconnectFromHost();
            return;
        }
        const QByteArray chunk = remaining->takeFirst();
        // The size is written in hexadecimal: a chunk of 26 bytes is announced as "1a".
        socket->write(QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n");
    });
    timer->start(answer.chunkInterval);
}

} // namespace velkin
