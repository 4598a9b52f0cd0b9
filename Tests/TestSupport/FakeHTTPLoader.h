#pragma once

// Header-only, so that TestSupport itself needs no link to Connectors.

#include "HTTP/HTTPLoadError.h"
#include "HTTP/HTTPLoading.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace velkin {

// HTTPLoading without a network: every request is recorded and answered by
// the test's handler, with the body pieces it lists.
class FakeHTTPLoader final : public HTTPLoading {
public:
    struct Reply {
        int status = 200;
        QList<HTTPHeader> headers;
        QList<QByteArray> pieces;
        // Thrown by open(), before any head.
        std::exception_ptr openFailure;
        // Ends the body after its pieces.
        std::exception_ptr bodyFailure;
        // Keeps the body open after its pieces, as a server holding an event
        // stream open would; a cancel or a drop ends it.
        bool holdOpen = false;
    };
    using Handler = std::function<Reply(const HTTPRequest&)>;

    explicit FakeHTTPLoader(Handler handler = {}) : m_handler(std::move(handler)) { }

    void setHandler(Handler handler) { m_handler = std::move(handler); }

    // Every request opened so far, in order.
    const std::vector<HTTPRequest>& requests() const { return m_requests; }
    // Bodies dropped by their reader before they ended.
    int droppedBodies() const { return *m_dropped; }

    static Reply json(int status, const QByteArray& body, QList<HTTPHeader> headers = {})
    {
        headers.append(HTTPHeader("Content-Type", "application/json"));
        return Reply { .status = status, .headers = std::move(headers), .pieces = { body } };
    }

    static Reply status(int status) { return Reply { .status = status }; }

    static Reply failing(HTTPLoadError::Kind kind, const QString& message)
    {
        return Reply { .openFailure = std::make_exception_ptr(HTTPLoadError(kind, message)) };
    }

    QCoro::Task<HTTPOpened> open(HTTPRequest request, CancelToken cancel = {}) override
    {
        m_requests.push_back(request);
        const Reply reply = m_handler ? m_handler(request) : status(404);
        if (reply.openFailure)
            std::rethrow_exception(reply.openFailure);
        auto [body, sink] = HTTPBodyStream::make([dropped = m_dropped] { ++*dropped; });
        for (const QByteArray& piece : reply.pieces)
            sink.push(piece);
        if (reply.bodyFailure)
            sink.fail(reply.bodyFailure);
        else if (!reply.holdOpen)
            sink.end();
        else
            cancel.onCancel(m_context.get(), [sink] {
                sink.fail(std::make_exception_ptr(
                    HTTPLoadError(HTTPLoadError::Kind::Cancelled, QStringLiteral("cancelled"))));
            });
        co_return HTTPOpened { HTTPResponse { reply.status, reply.headers }, std::move(body) };
    }

private:
    Handler m_handler;
    std::vector<HTTPRequest> m_requests;
    std::shared_ptr<int> m_dropped = std::make_shared<int>(0);
    std::unique_ptr<QObject> m_context = std::make_unique<QObject>();
};

} // namespace velkin
