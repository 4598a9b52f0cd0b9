#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace velkin {

// A loopback WebSocket peer that completes the opening handshake and then
// writes scripted raw bytes and hangs up, for what a WebSocket library would
// never send: a frame cut off in the middle.
class RawWebSocketPeer {
public:
    explicit RawWebSocketPeer(QByteArray afterHandshake) : m_afterHandshake(std::move(afterHandshake))
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }

    bool isListening() const { return m_server.isListening(); }
    QUrl baseURL() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(m_server.serverPort())); }

    // An unmasked text frame header announcing `length` payload bytes
    // (below 126), and the first part of that payload.
    static QByteArray cutTextFrame(int length, const QByteArray& sentPayload)
    {
        return QByteArray(1, char(0x81)) + QByteArray(1, char(length)) + sentPayload;
    }

private:
    void serve(QTcpSocket* socket)
    {
        socket->setParent(&m_server);
        auto head = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, head] {
            head->append(socket->readAll());
            if (!head->contains("\r\n\r\n"))
                return;
            QByteArray key;
            for (const QByteArray& line : head->split('\n')) {
                if (line.toLower().startsWith("sec-websocket-key:"))
                    key = line.mid(line.indexOf(':') + 1).trimmed();
            }
            const QByteArray accept = QCryptographicHash::hash(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11",
                QCryptographicHash::Sha1).toBase64();
            socket->write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                          "Sec-WebSocket-Accept: " + accept + "\r\n\r\n");
            socket->write(m_afterHandshake);
            socket->flush();
            socket->disconnectFromHost();
        });
    }

    QByteArray m_afterHandshake;
    QTcpServer m_server;
};

} // namespace velkin
