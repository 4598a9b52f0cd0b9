#pragma once

#include <QObject>
#include <QWebSocket>

class QNetworkRequest;

namespace velkin {

// The WebSocket of one speech-to-text session. Everything the service sends
// reaches the owner as text (a binary frame read as UTF-8); every way the
// connection can end on its own (an error, a close by the service, a message
// over the size limit) is reported once through failed(). A close the owner
// asked for is no failure.
//
// Dropping it with the connection still open closes it as "going away"; the
// socket then finishes its closing handshake on its own, within a grace
// period, so the service always learns that the session is over.
class SpeechSocket final : public QObject {
    Q_OBJECT
public:
    // The services answer with small JSON messages; anything larger is a
    // fault, refused before it fills memory.
    static constexpr qint64 messageLimit = 1024 * 1024;
    // How long a dropped socket may take to finish its closing handshake.
    static constexpr int closeGraceMs = 5000;

    explicit SpeechSocket(QObject* parent = nullptr);
    ~SpeechSocket() override;

    void open(const QNetworkRequest& request);

    // Sends do nothing unless the connection is open; a failing send ends
    // the connection and is reported through failed().
    void sendText(const QString& message);
    void sendBinary(const QByteArray& bytes);

    // Closes with `code`, once; a connection not yet open is cut.
    void close(QWebSocketProtocol::CloseCode code);

Q_SIGNALS:
    void connected();
    void received(const QString& message);
    void failed(const QString& description);

private:
    void lost(const QString& description);
    QString closeDescription() const;

    QWebSocket* m_socket;
    // Set once the owner closed it or a failure was reported.
    bool m_over = false;
};

} // namespace velkin
