/*
 * Runs a real WebSocket server on the loopback address, so client code is tested over an actual
 * connection. Each accepted socket gets a SpeechConnection entry, which the socket's signals go on
 * filling with messages, close code and disconnection. Messages are recorded before the test's
 * hook runs, so a hook can already find them in the entry.
 */
#include "TestSupport/FakeSpeechService.h"

#include "TestSupport/RunAsync.h"

#include <QHostAddress>
#include <QNetworkRequest>

#include <gtest/gtest.h>

namespace velkin {

QByteArray SpeechConnection::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        // Header names are case-insensitive in HTTP, so "authorization" finds "Authorization". The
        // first match wins.
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

FakeSpeechService::FakeSpeechService()
    : m_server(QStringLiteral("fake speech service"), QWebSocketServer::NonSecureMode)
{
    // Port 0 lets the system pick a free one, which baseURL() reads back.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QWebSocketServer::newConnection, this, [this] {
        while (QWebSocket* socket = m_server.nextPendingConnection())
            accept(socket);
    });
}

FakeSpeechService::~FakeSpeechService()
{
    for (const SpeechConnection& connection : m_connections) {
        // Must happen while `m_connections` still exists, because abort() can emit disconnected,
        // whose handler writes to the entry.
        if (connection.socket)
            connection.socket->abort();
    }
}

QUrl FakeSpeechService::baseURL() const
{
    return QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(m_server.serverPort()));
}

const SpeechConnection& FakeSpeechService::last() const
{
    // Static, so that the reference returned without a connection stays valid.
    static const SpeechConnection none;
    if (m_connections.empty()) {
        ADD_FAILURE() << "the fake speech service has no connection";
        return none;
    }
    return m_connections.back();
}

QWebSocket& FakeSpeechService::socket() const
{
    const QPointer<QWebSocket>& socket = last().socket;
    if (!socket)
        throw std::logic_error("the fake speech service's newest connection is gone");
    return *socket;
}

bool FakeSpeechService::delivered()
{
    QWebSocket& peer = socket();
    bool answered = false;
    const QMetaObject::Connection pong = connect(&peer, &QWebSocket::pong, this, [&answered] { answered = true; });
    peer.ping();
    const bool done = runUntil([&answered] { return answered; });
    // The handler refers to the local `answered`, so a pong arriving after this function returns
    // must not reach it.
    disconnect(pong);
    return done;
}

void FakeSpeechService::accept(QWebSocket* socket)
{
    socket->setParent(this);
    const QNetworkRequest request = socket->request();
    SpeechConnection connection { .url = request.url(),
        .encodedQuery = request.url().query(QUrl::FullyEncoded).toUtf8(),
        .socket = socket };
    for (const QByteArray& name : request.rawHeaderList())
        connection.headers.append({ name, request.rawHeader(name) });
    m_connections.push_back(connection);
    // The handlers hold this reference for the connection's life. Adding to the end of a deque
    // leaves references to its elements valid; a vector could move them.
    SpeechConnection& kept = m_connections.back();
    connect(socket, &QWebSocket::textMessageReceived, this, [this, &kept, socket](const QString& message) {
        kept.texts.append(message);
        if (onText)
            onText(*socket, message);
    });
    connect(socket, &QWebSocket::binaryMessageReceived, this, [this, &kept, socket](const QByteArray& message) {
        kept.binaries.append(message);
        if (onBinary)
            onBinary(*socket, message);
    });
    // Only a close frame announces the closing; a cut connection does not.
    connect(socket, &QWebSocket::aboutToClose, this, [&kept, socket] {
        if (!kept.closeCode)
            kept.closeCode = socket->closeCode();
    });
    connect(socket, &QWebSocket::disconnected, this, [&kept, socket] {
        kept.disconnected = true;
        // Deleted later, since the socket is still emitting this signal; the entry stays, with its
        // pointer null.
        socket->deleteLater();
    });
    // Comes last, so the hook finds the entry stored and the handlers connected.
    if (onConnected)
        onConnected(*socket);
}

} // namespace velkin
