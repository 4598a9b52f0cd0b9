/*
 * Wraps one QWebSocket and turns its signals into connected, received and failed. Text and binary
 * messages both leave as text, while errors and disconnects both run through lost(). The flag
 * m_over joins the two ways to end, close() by the owner and lost() by the connection: whichever
 * sets it first silences messages, sends and further endings.
 */
#include "Providers/SpeechSocket.h"

#include "Core/Support/Text.h"

#include <QNetworkRequest>
#include <QTimer>

namespace velkin {

SpeechSocket::SpeechSocket(QObject* parent)
    : QObject(parent)
    , m_socket(new QWebSocket())
{
    m_socket->setMaxAllowedIncomingMessageSize(messageLimit);
    m_socket->setMaxAllowedIncomingFrameSize(messageLimit);
    connect(m_socket, &QWebSocket::connected, this, &SpeechSocket::connected);
    connect(m_socket, &QWebSocket::textMessageReceived, this, [this](const QString& message) {
        if (!m_over)
            Q_EMIT received(message);
    });
    connect(m_socket, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray& message) {
        if (!m_over)
            Q_EMIT received(Text::fromUtf8(message));
    });
    connect(m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this] { lost(m_socket->errorString()); });
    connect(m_socket, &QWebSocket::disconnected, this, [this] { lost(closeDescription()); });
}

SpeechSocket::~SpeechSocket()
{
    // Cuts the signals first, so that the close below cannot call back into an object that is
    // being destroyed.
    m_socket->disconnect(this);
    if (!m_over)
        close(QWebSocketProtocol::CloseCodeGoingAway);
    if (m_socket->state() == QAbstractSocket::UnconnectedState) {
        m_socket->deleteLater();
        return;
    }
    // Outlives its owner until the service has answered the close.
    QObject::connect(m_socket, &QWebSocket::disconnected, m_socket, &QObject::deleteLater);
    // Covers a service that does not answer the close: after 5 seconds the socket is deleted
    // anyway.
    QTimer::singleShot(closeGraceMs, m_socket, &QObject::deleteLater);
}

void SpeechSocket::open(const QNetworkRequest& request)
{
    m_socket->open(request);
}

void SpeechSocket::sendText(const QString& message)
{
    if (!m_over && m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->sendTextMessage(message);
}

void SpeechSocket::sendBinary(const QByteArray& bytes)
{
    if (!m_over && m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->sendBinaryMessage(bytes);
}

void SpeechSocket::close(QWebSocketProtocol::CloseCode code)
{
    if (m_over)
        return;
    // Set before the socket is touched, because abort() can emit disconnected at once and lost()
    // must then find the end already recorded.
    m_over = true;
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->close(code);
    else
        m_socket->abort();
}

void SpeechSocket::lost(const QString& description)
{
    if (m_over)
        return;
    // An error is often followed by disconnected; that second call stops at the check above.
    m_over = true;
    Q_EMIT failed(description);
}

QString SpeechSocket::closeDescription() const
{
    const QString reason = m_socket->closeReason();
    if (reason.isEmpty())
        return QStringLiteral("the connection closed");
    return QStringLiteral("the connection closed (%1)").arg(reason);
}

} // namespace velkin
