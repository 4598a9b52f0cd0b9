/*
 * Listens on a loopback port, gathers a connection's bytes until a whole request is there, records
 * it, and plays the steps the script returns for it, one timer after another. It all runs on the
 * event loop of the creating thread, so a test must keep that loop turning to get an answer. The
 * handlers capture `this`, which stays valid because the QTcpServer member keeps the class from
 * being copied or moved.
 */
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>
#include <vector>

namespace velkin {

// A loopback HTTP peer that answers each request with scripted bytes, pauses
// and endings, for what a real server library would smooth over: how a
// body is cut, a reset in the middle of it, a redirect.
class RawHTTPPeer {
public:
    struct Request {
        QByteArray method;
        QByteArray target;
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;
        // The client's own port of the connection the request came on.
        quint16 peerPort = 0;

        QByteArray header(const QByteArray& name) const
        {
            // The first match wins. A missing header and one with an empty value both give an
            // empty array.
            for (const auto& [key, value] : headers) {
                if (key.compare(name, Qt::CaseInsensitive) == 0)
                    return value;
            }
            return {};
        }
    };

    struct Step {
        QByteArray bytes;
        int pauseMs = 0;
        // After this step: close politely, reset, or keep the connection.
        enum class End { Continue, Close, Reset } end = End::Continue;
    };
    using Script = std::function<std::vector<Step>(const Request&)>;

    explicit RawHTTPPeer(Script script) : m_script(std::move(script))
    {
        // Port 0 lets the system pick a free port, which port() and base() then report.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }

    int port() const { return m_server.serverPort(); }
    QByteArray base() const { return "http://127.0.0.1:" + QByteArray::number(port()); }
    const std::vector<Request>& requests() const { return m_requests; }
    int disconnects() const { return m_disconnects; }
    int connections() const { return m_connections; }

    static QByteArray head(int status, const QByteArray& extra = {}, const char* reason = "OK")
    {
        // `extra` holds whole header lines, each with its own line end, as in "Location: /b\r\n".
        // The Connection line only announces the close; a step with End::Close has to carry it
        // out.
        return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n" + extra + "Connection: close\r\n\r\n";
    }

private:
    void serve(QTcpSocket* socket)
    {
        socket->setParent(&m_server);
        ++m_connections;
        // One buffer per connection, kept alive by the readyRead handler, since a request may
        // arrive in several pieces.
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
            ++m_disconnects;
            socket->deleteLater();
        });
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const qsizetype headEnd = buffer->indexOf("\r\n\r\n");
            if (headEnd < 0)
                return;
            Request request;
            const QList<QByteArray> lines = buffer->left(headEnd).split('\n');
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.method = first.value(0);
            request.target = first.value(1);
            request.peerPort = socket->peerPort();
            qsizetype length = 0;
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon < 0)
                    continue;
                const QByteArray name = lines[i].left(colon).trimmed();
                const QByteArray value = lines[i].mid(colon + 1).trimmed();
                request.headers.append({ name, value });
                if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
                    length = value.toLongLong();
            }
            // The 4 is the blank line's "\r\n\r\n": with headEnd at 40 and a Content-Length of 10,
            // 54 bytes are needed. Until then nothing is consumed, and the next readyRead parses
            // the head again from the start.
            if (buffer->size() < headEnd + 4 + length)
                return;
            request.body = buffer->mid(headEnd + 4, length);
            buffer->clear();
            m_requests.push_back(request);
            play(socket, m_script(request), 0);
        });
    }

    void play(QPointer<QTcpSocket> socket, std::vector<Step> steps, size_t index)
    {
        // Running out of steps leaves the connection open, so an empty script never answers.
        if (!socket || index >= steps.size())
            return;
        const Step step = steps[index];
        // The pause comes before the step's bytes. With the socket as context, the timer does
        // nothing once the socket is destroyed.
        QTimer::singleShot(step.pauseMs, socket, [this, socket, steps, index, step] {
            if (!socket)
                return;
            socket->write(step.bytes);
            // Hands the bytes to the system now, because abort() below discards whatever Qt still
            // buffers.
            socket->flush();
            if (step.end == Step::End::Close)
                socket->disconnectFromHost();
            else if (step.end == Step::End::Reset)
                socket->abort();
            else
                play(socket, steps, index + 1);
        });
    }

    Script m_script;
    QTcpServer m_server;
    std::vector<Request> m_requests;
    int m_disconnects = 0;
    int m_connections = 0;
};

} // namespace velkin
