#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

#include <chrono>
#include <functional>
#include <optional>

namespace velkin {

// One scripted answer of the fake server.
struct FakeAnswer {
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // When not empty, the body is sent as these chunks with chunked transfer
    // encoding, one every `chunkInterval`; `body` is ignored.
    QList<QByteArray> chunks;
    std::chrono::milliseconds chunkInterval { 0 };
    // With chunks: the connection breaks one interval after the last chunk,
    // without the closing empty chunk, as a stream cut short does.
    bool cutShort = false;
    // Never answers; the connection stays open until the server goes.
    bool silent = false;
    // Raw bytes sent instead of an HTTP answer.
    std::optional<QByteArray> raw;

    static FakeAnswer json(int status, const QByteArray& body);
    static FakeAnswer empty(int status) { return FakeAnswer { .status = status }; }
};

// One request the fake server received.
struct ReceivedRequest {
    QByteArray method;
    // The path decoded, and as it travelled.
    QString path;
    QByteArray encodedPath;
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    bool hasHeader(const QByteArray& name) const;
    QByteArray header(const QByteArray& name) const;
};

// A stand-in for the Velkin server on 127.0.0.1 and an ephemeral port,
// scripted per test: each method and decoded path gets its answer; anything
// else is answered 404. Make it after the application object.
class FakeVelkinServer : public QAbstractHttpServer {
public:
    // A loopback peer acknowledges each segment at once; a server across a
    // network delays its acknowledgements (40 ms), which a client that waits
    // for them before sending a request's last piece pays on every request.
    enum class Acknowledgements { AtOnce, Delayed };

    explicit FakeVelkinServer(Acknowledgements acknowledgements = Acknowledgements::AtOnce);
    ~FakeVelkinServer() override;

    // Whether listening worked; tests skip when it did not.
    bool isListening() const { return m_port != 0; }
    // The server address, ending in a slash.
    QUrl baseURL() const;

    void answer(const QByteArray& method, const QString& path, FakeAnswer answer);

    // Called for every request before it is answered.
    std::function<void(const ReceivedRequest&)> onRequest;

    const QList<ReceivedRequest>& requests() const { return m_requests; }
    // The newest request; fails the test when there is none.
    const ReceivedRequest& last() const;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    void send(QTcpSocket* socket, const FakeAnswer& answer);

    quint16 m_port = 0;
    QHash<QByteArray, FakeAnswer> m_answers;
    QList<ReceivedRequest> m_requests;
    QList<QPointer<QTcpSocket>> m_sockets;
};

} // namespace velkin
