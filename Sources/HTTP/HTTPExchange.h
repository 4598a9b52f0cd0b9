#pragma once

#include "HTTP/HTTPBodyStream.h"
#include "HTTP/HTTPResponseReader.h"
#include "Core/Support/CancelToken.h"
#include "Core/Support/OneShot.h"

#include <QAbstractSocket>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>

namespace velkin {

// One request and its response on one connection: the request sent in one
// write once the connection is open (at once on a kept one), the head read,
// then the body handed on at every line feed and at most `pieceLimit` bytes
// at a time, so an event stream reaches its reader line by line. The
// exchange owns the connection while it runs; once the response is complete
// on a connection that may carry another request, it hands the connection
// to `keep`. It deletes itself once it has ended.
class HTTPExchange final : public QObject {
    Q_OBJECT
public:
    using Keep = std::function<void(QAbstractSocket*)>;

    // `socket` is connecting, or open and idle (`reused`).
    HTTPExchange(QAbstractSocket* socket, bool reused, QByteArray request, bool bodiless, double timeout,
                 qsizetype pieceLimit, const CancelToken& cancel, Keep keep, QObject* parent);
    ~HTTPExchange() override;

    const OneShot<bool>& head() const { return m_head; }
    const HTTPResponse& response() const { return m_reader.head(); }

    // Whether the head failed on a kept connection that the server had
    // closed before reading the request: sending it again on a new
    // connection is what a client does.
    bool wasStale() const { return m_stale; }

    // Feeds the body's pieces to `sink`, from those that came with the head on.
    void attach(HTTPBodyStream::Sink sink);

    // Ends the exchange with a failure, the connection with it.
    void stop(std::exception_ptr error);

private:
    void send();
    void read();
    void closed();
    void brokeOff(QAbstractSocket::SocketError error);
    void take(QByteArray body);
    void finish();

    QPointer<QAbstractSocket> m_socket;
    bool m_reused;
    bool m_sent = false;
    bool m_received = false;
    bool m_stale = false;
    bool m_ended = false;
    QByteArray m_request;
    qsizetype m_pieceLimit;
    HTTPResponseReader m_reader;
    Keep m_keep;
    QTimer m_silence;
    OneShot<bool> m_head;
    std::optional<HTTPBodyStream::Sink> m_sink;
    QByteArray m_piece;
    QList<QByteArray> m_early;
};

} // namespace velkin
