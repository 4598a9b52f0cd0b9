/*
 * Drives one socket by its signals: send() writes the request, read() feeds arriving bytes to the
 * reader and passes the body on through take(), and closed() and brokeOff() judge how a connection
 * ended. A response ends in finish() or stop(), which set m_ended, cut the socket's signals and
 * schedule the deletion. Body pieces wait in m_early until attach() gives a sink. Waiters can
 * resume inside a push or the settling of the head and call back into this object, so m_ended is
 * set before either end is told.
 */
#include "HTTP/HTTPExchange.h"

#include "HTTP/HTTPLoadError.h"

#include <QSslSocket>

#include <algorithm>
#include <cmath>

namespace velkin {

namespace {

std::exception_ptr loadError(HTTPLoadError::Kind kind, const QString& message)
{
    return std::make_exception_ptr(HTTPLoadError(kind, message));
}

} // namespace

HTTPExchange::HTTPExchange(QAbstractSocket* socket, bool reused, QByteArray request, bool bodiless, double timeout,
                           qsizetype pieceLimit, const CancelToken& cancel, Keep keep, QObject* parent)
    : QObject(parent)
    , m_socket(socket)
    , m_reused(reused)
    , m_request(std::move(request))
    , m_pieceLimit(pieceLimit)
    , m_reader(bodiless)
    , m_keep(std::move(keep))
{
    socket->setParent(this);
    m_silence.setSingleShot(true);
    // Rounded up to whole milliseconds, and at least one: 1.5 s gives 1500, 0.0002 s gives 1.
    m_silence.setInterval(int(std::max(1.0, std::ceil(timeout * 1000.0))));
    connect(&m_silence, &QTimer::timeout, this, [this] {
        stop(loadError(HTTPLoadError::Kind::Cancelled, QStringLiteral("The server did not answer in time.")));
    });
    m_silence.start();

    // A TLS socket emits connected() before its handshake; waiting for encrypted() keeps the
    // request from being written earlier.
    if (auto* tls = qobject_cast<QSslSocket*>(socket)) {
        connect(tls, &QSslSocket::encrypted, this, &HTTPExchange::send);
        // The connection is refused on any certificate error; none is ignored.
        connect(tls, &QSslSocket::sslErrors, this, [this](const QList<QSslError>& errors) {
            stop(loadError(HTTPLoadError::Kind::Other, errors.value(0).errorString()));
        });
    } else {
        connect(socket, &QAbstractSocket::connected, this, &HTTPExchange::send);
    }
    connect(socket, &QAbstractSocket::readyRead, this, &HTTPExchange::read);
    connect(socket, &QAbstractSocket::errorOccurred, this, &HTTPExchange::brokeOff);
    connect(socket, &QAbstractSocket::disconnected, this, &HTTPExchange::closed);
    cancel.onCancel(this, [this] {
        stop(loadError(HTTPLoadError::Kind::Cancelled, QStringLiteral("The request was stopped.")));
    });
    // An open connection emits neither signal again, so the request goes out here, once the
    // handlers are in place.
    if (reused)
        send();
}

HTTPExchange::~HTTPExchange()
{
    // The loader went away under a running exchange: end every wait.
    const auto gone = loadError(HTTPLoadError::Kind::Cancelled, QStringLiteral("The request was stopped."));
    m_head.fail(gone);
    if (m_sink)
        m_sink->fail(gone);
}

void HTTPExchange::send()
{
    if (m_sent || !m_socket)
        return;
    m_sent = true;
    // Without Nagle's wait: a request's last piece would otherwise wait for
    // the server's delayed acknowledgement of the one before (40 ms).
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_socket->write(std::exchange(m_request, {}));
    m_silence.start();
}

void HTTPExchange::read()
{
    if (!m_socket || m_ended)
        return;
    const QByteArray bytes = m_socket->readAll();
    if (bytes.isEmpty())
        return;
    m_received = true;
    m_silence.start();
    QByteArray body;
    try {
        body = m_reader.feed(bytes);
    } catch (const HTTPLoadError&) {
        stop(std::current_exception());
        return;
    }
    take(std::move(body));
    if (m_reader.isComplete())
        finish();
    // Settled last: the waiter resumes inside this call.
    if (m_reader.hasHead())
        m_head.resolve(true);
}

void HTTPExchange::closed()
{
    if (m_ended)
        return;
    // Bytes may still be buffered when the peer closes; if they complete the response, read() has
    // ended the exchange.
    read();
    if (m_ended)
        return;
    if (m_reader.endedByClose()) {
        finish();
        m_head.resolve(true);
        return;
    }
    // Set before stop(), which fails the head and so resumes the loader, which then asks
    // wasStale().
    m_stale = m_reused && !m_received;
    stop(loadError(HTTPLoadError::Kind::Other, QStringLiteral("The connection closed before the server's answer was complete.")));
}

void HTTPExchange::brokeOff(QAbstractSocket::SocketError error)
{
    if (error == QAbstractSocket::RemoteHostClosedError) {
        closed();
        return;
    }
    // Only these errors, and only before send() has run, count as never sent; once the request is
    // written, the server may have acted on it.
    const bool neverOpened = !m_sent && (error == QAbstractSocket::ConnectionRefusedError
        || error == QAbstractSocket::HostNotFoundError || error == QAbstractSocket::NetworkError);
    m_stale = m_reused && !m_received;
    stop(loadError(neverOpened ? HTTPLoadError::Kind::NeverSent : HTTPLoadError::Kind::Other,
                   m_socket ? m_socket->errorString() : QString()));
}

void HTTPExchange::take(QByteArray body)
{
    QByteArrayView rest(body);
    // Cuts after each line feed or at the limit; the rest stays in m_piece for the next call. With
    // a limit of 4, "ab\ncdefg" gives "ab\n" and "cdef" and keeps "g". m_piece is always shorter
    // than the limit here, so there is room for at least one byte, provided the limit is above
    // zero.
    while (!rest.isEmpty()) {
        const qsizetype room = m_pieceLimit - m_piece.size();
        const qsizetype lineFeed = rest.first(std::min(room, rest.size())).indexOf('\n');
        const qsizetype size = lineFeed >= 0 ? lineFeed + 1 : std::min(room, rest.size());
        m_piece.append(rest.first(size));
        rest = rest.sliced(size);
        if (lineFeed >= 0 || m_piece.size() == m_pieceLimit)
            m_early.append(std::exchange(m_piece, {}));
    }
    // The consumer takes each piece at once, and may drop the stream on it:
    // that stops the exchange, whose end lets the sink go (the copy keeps it
    // through the push).
    while (m_sink && !m_early.isEmpty()) {
        const HTTPBodyStream::Sink sink = *m_sink;
        sink.push(m_early.takeFirst());
    }
}

void HTTPExchange::attach(HTTPBodyStream::Sink sink)
{
    m_sink = std::move(sink);
    take({});
    // A short response can be complete before its head is settled, so finish() had no sink to give
    // the last piece and the end to; they are delivered here.
    if (m_ended && m_sink) {
        const HTTPBodyStream::Sink ending = *std::exchange(m_sink, std::nullopt);
        if (!m_piece.isEmpty())
            ending.push(std::exchange(m_piece, {}));
        ending.end();
    }
}

void HTTPExchange::finish()
{
    m_ended = true;
    m_silence.stop();
    if (m_socket) {
        // Cut before the socket is handed over, so that its later signals do not reach this
        // exchange. The keeper must give the socket a new parent, or it is deleted along with the
        // exchange.
        m_socket->disconnect(this);
        if (m_reader.keepsConnection() && m_socket->state() == QAbstractSocket::ConnectedState)
            m_keep(m_socket.data());
        else
            m_socket->deleteLater();
    }
    if (m_sink) {
        const HTTPBodyStream::Sink sink = *std::exchange(m_sink, std::nullopt);
        if (!m_piece.isEmpty())
            sink.push(std::exchange(m_piece, {}));
        sink.end();
    }
    deleteLater();
}

void HTTPExchange::stop(std::exception_ptr error)
{
    if (m_ended)
        return;
    m_ended = true;
    m_silence.stop();
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
    }
    // Deferred, since stop() can be reached from the socket's own signals or from within a sink's
    // push, with methods of this object still running.
    deleteLater();
    if (m_sink) {
        const HTTPBodyStream::Sink sink = *std::exchange(m_sink, std::nullopt);
        sink.fail(error);
    }
    m_head.fail(error);
}

} // namespace velkin
