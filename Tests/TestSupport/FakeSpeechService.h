#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QWebSocket>
#include <QWebSocketServer>

#include <deque>
#include <functional>
#include <optional>

namespace velkin {

// What one client connection brought to a fake speech service.
struct SpeechConnection {
    // The handshake's address, its query as it travelled, and its headers.
    QUrl url;
    QByteArray encodedQuery;
    QList<QPair<QByteArray, QByteArray>> headers;
    QStringList texts;
    QList<QByteArray> binaries;
    // The code of the client's close frame, once one came.
    std::optional<int> closeCode;
    bool disconnected = false;
    // The service's end; gone once the connection is.
    QPointer<QWebSocket> socket;

    QByteArray header(const QByteArray& name) const;
};

// A streaming speech-to-text service on 127.0.0.1 and an ephemeral port,
// scripted per test through its hooks; a hook left empty does nothing, so a
// fake without hooks accepts everything and never answers. Make it after the
// application object; it closes every connection when it goes.
class FakeSpeechService : public QObject {
public:
    FakeSpeechService();
    ~FakeSpeechService() override;

    bool isListening() const { return m_server.isListening(); }
    // The service's root, ending in a slash; sessions append their paths.
    QUrl baseURL() const;

    std::function<void(QWebSocket&)> onConnected;
    std::function<void(QWebSocket&, const QString&)> onText;
    std::function<void(QWebSocket&, const QByteArray&)> onBinary;

    // Every connection, oldest first.
    const std::deque<SpeechConnection>& connections() const { return m_connections; }
    // The newest connection; fails the test when there is none.
    const SpeechConnection& last() const;
    // The newest connection's socket, to speak to the client from a test.
    QWebSocket& socket() const;
    // Runs the event loop until the client has read everything sent to it so
    // far on the newest connection: a ping sent after it has been answered.
    bool delivered();

private:
    void accept(QWebSocket* socket);

    QWebSocketServer m_server;
    std::deque<SpeechConnection> m_connections;
};

} // namespace velkin
