/*
 * Gathers a whole response: load() opens the request and readAll() pulls pieces until the stream
 * ends.
 */
#include "HTTP/HTTPLoading.h"

#include "HTTP/HTTPLoadError.h"

namespace velkin {

QCoro::Task<HTTPLoaded> HTTPLoading::load(HTTPRequest request, CancelToken cancel)
{
    HTTPOpened opened = co_await open(std::move(request), std::move(cancel));
    co_return co_await readAll(std::move(opened));
}

QCoro::Task<HTTPLoaded> HTTPLoading::readAll(HTTPOpened opened)
{
    QByteArray body;
    while (auto piece = co_await opened.body.next()) {
        // Checked before the append, so `body` never grows past the limit; a body of exactly
        // bodyLimit bytes passes.
        if (body.size() + piece->size() > bodyLimit)
            throw HTTPLoadError(HTTPLoadError::Kind::Other, QStringLiteral("The server's reply was too large."));
        body.append(*piece);
    }
    co_return HTTPLoaded { std::move(opened.response), std::move(body) };
}

} // namespace velkin
