#include "HTTP/NetworkLoader.h"

#include "HTTP/HTTPLoadError.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace velkin {

namespace {

bool sameOrigin(const QUrl& a, const QUrl& b)
{
    const auto defaultPort = [](const QUrl& url) { return url.scheme().toLower() == u"https" ? 443 : 80; };
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && a.port(defaultPort(a)) == b.port(defaultPort(b));
}

bool isRedirectStatus(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

HTTPLoadError::Kind kindOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::NetworkSessionFailedError:
        return HTTPLoadError::Kind::NeverSent;
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        return HTTPLoadError::Kind::Cancelled;
    case QNetworkReply::ProtocolFailure:
        return HTTPLoadError::Kind::BadResponse;
    default:
        return HTTPLoadError::Kind::Other;
    }
}

// Whether the transfer itself failed. Qt also reports HTTP error statuses as
// errors, but a reply with such a status is still complete.
bool isBroken(QNetworkReply::NetworkError error)
{
    return (error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied)
        || error == QNetworkReply::ProtocolFailure;
}

// Ends a transfer still under way. A reply with an error status is left to
// end on its own (its body is the server's short refusal, bounded by the
// transfer time-out): Qt reports that status as the reply's error from its
// network thread, and an abort arriving first would fail the reply twice.
void stopTransfer(QNetworkReply& reply)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (reply.isRunning() && reply.error() == QNetworkReply::NoError && (!status.isValid() || status.toInt() < 400))
        reply.abort();
}

// Follows one reply from its head to the end of its body. A child of the
// reply, so both go together once the reply has finished.
class ReplyReader final : public QObject {
public:
    ReplyReader(QNetworkReply* reply, const HTTPRequest& request, const CancelToken& cancel)
        : QObject(reply)
        , m_reply(reply)
        , m_carriesSecrets(request.header("Authorization").has_value() || !request.body.isEmpty())
        , m_location(request.url)
    {
        connect(reply, &QNetworkReply::metaDataChanged, this, [this] { headMayHaveArrived(); });
        connect(reply, &QNetworkReply::readyRead, this, [this] {
            headMayHaveArrived();
            readAvailable();
        });
        connect(reply, &QNetworkReply::redirected, this, [this](const QUrl& target) { verifyRedirect(target); });
        connect(reply, &QNetworkReply::finished, this, [this] { finished(); });
        cancel.onCancel(this, [this] { stop(); });
    }

    ~ReplyReader() override
    {
        // The manager went away under a running transfer: end every wait.
        const auto gone = std::make_exception_ptr(
            HTTPLoadError(HTTPLoadError::Kind::Cancelled, QStringLiteral("The request was stopped.")));
        m_head.fail(gone);
        if (m_sink)
            m_sink->fail(gone);
    }

    const OneShot<bool>& head() const { return m_head; }

    // Ends a transfer still under way; one that has ended stays as it is.
    void stop() { stopTransfer(*m_reply); }

    void attach(HTTPBodyStream::Sink sink)
    {
        m_sink = std::move(sink);
        readAvailable();
        if (m_reply->isFinished())
            finished();
    }

private:
    int status() const
    {
        const QVariant value = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        return value.isValid() ? value.toInt() : 0;
    }

    void headMayHaveArrived()
    {
        if (m_head.isSettled())
            return;
        const int code = status();
        // A redirect waits for verifyRedirect(); its own head is not ours.
        if (code == 0 || (isRedirectStatus(code) && m_reply->hasRawHeader("Location")))
            return;
        m_head.resolve(true);
    }

    void verifyRedirect(const QUrl& target)
    {
        // Compared with where the request was before this hop: the reply's
        // own url() may already name the target.
        const QUrl from = m_location;
        const QUrl to = from.resolved(target);
        const bool downgrade = from.scheme().toLower() == u"https" && to.scheme().toLower() != u"https";
        if (!downgrade && (!m_carriesSecrets || sameOrigin(from, to))) {
            m_location = to;
            Q_EMIT m_reply->redirectAllowed();
            return;
        }
        m_refusedRedirect = true;
        stop();
    }

    void readAvailable()
    {
        if (!m_sink || !m_reply->isOpen())
            return;
        const QByteArray data = m_reply->readAll();
        QByteArrayView rest(data);
        // The consumer takes each piece at once, and may drop the stream on
        // it: that stops the transfer, whose end lets the sink go.
        while (m_sink && !rest.isEmpty()) {
            const qsizetype room = NetworkLoader::pieceLimit - m_piece.size();
            const qsizetype lineFeed = rest.first(std::min(room, rest.size())).indexOf('\n');
            const qsizetype take = lineFeed >= 0 ? lineFeed + 1 : std::min(room, rest.size());
            m_piece.append(rest.first(take));
            rest = rest.sliced(take);
            if (lineFeed >= 0 || m_piece.size() == NetworkLoader::pieceLimit)
                m_sink->push(std::exchange(m_piece, {}));
        }
    }

    std::exception_ptr failure() const
    {
        if (m_refusedRedirect)
            return std::make_exception_ptr(HTTPLoadError(HTTPLoadError::Kind::Other,
                QStringLiteral("The server sent the request on to another site, which was not followed.")));
        return std::make_exception_ptr(HTTPLoadError(kindOf(m_reply->error()), m_reply->errorString()));
    }

    void finished()
    {
        if (!m_head.isSettled()) {
            if (m_refusedRedirect || (isBroken(m_reply->error()) && status() == 0))
                m_head.fail(failure());
            else if (status() == 0)
                m_head.fail(std::make_exception_ptr(HTTPLoadError(HTTPLoadError::Kind::BadResponse,
                    QStringLiteral("The server's answer was not an HTTP response."))));
            else
                m_head.resolve(true);
            // The body is read once the caller has attached its sink.
            return;
        }
        if (!m_sink || m_ended)
            return;
        m_ended = true;
        readAvailable();
        if (isBroken(m_reply->error()) || m_refusedRedirect) {
            m_sink->fail(failure());
        } else {
            if (!m_piece.isEmpty())
                m_sink->push(std::exchange(m_piece, {}));
            m_sink->end();
        }
        m_sink.reset();
        m_reply->deleteLater();
    }

    QNetworkReply* m_reply;
    bool m_carriesSecrets;
    QUrl m_location;
    bool m_refusedRedirect = false;
    bool m_ended = false;
    OneShot<bool> m_head;
    std::optional<HTTPBodyStream::Sink> m_sink;
    QByteArray m_piece;
};

} // namespace

NetworkLoader::NetworkLoader(QObject* parent)
    : QObject(parent)
{
}

QCoro::Task<HTTPOpened> NetworkLoader::open(HTTPRequest request, CancelToken cancel)
{
    QNetworkRequest outgoing(request.url);
    for (const auto& [name, value] : request.headers)
        outgoing.setRawHeader(name, value);
    outgoing.setTransferTimeout(int(std::max(1.0, std::ceil(request.timeout * 1000.0))));
    outgoing.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);

    QNetworkReply* reply = m_manager.sendCustomRequest(outgoing, request.method, request.body);
    QPointer<QNetworkReply> guard(reply);
    auto* reader = new ReplyReader(reply, request, cancel);
    const OneShot<bool> head = reader->head();
    try {
        co_await head;
    } catch (...) {
        if (guard)
            guard->deleteLater();
        throw;
    }

    HTTPResponse response;
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    for (const auto& [name, value] : reply->rawHeaderPairs())
        response.headers.append({ name, value });

    auto [body, sink] = HTTPBodyStream::make([guard] {
        if (guard)
            stopTransfer(*guard);
    });
    reader->attach(std::move(sink));
    co_return HTTPOpened { std::move(response), std::move(body) };
}

} // namespace velkin
