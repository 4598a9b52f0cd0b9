/*
 * Sends requests over connections it opens or has kept, and follows redirects. open() calls
 * exchange() once for each hop; exchange() checks the request, writes it out as bytes, has start()
 * pair it with a socket, and joins the running exchange to a body stream. When a response leaves
 * its connection usable, the exchange hands the socket to keep(), which files it in m_kept by
 * origin for a later start(). Exchanges delete themselves, so they are held through QPointer
 * across waits.
 */
#include "HTTP/NetworkLoader.h"

#include "HTTP/HTTPExchange.h"
#include "HTTP/HTTPLoadError.h"

#include <QPointer>
#include <QSslSocket>
#include <QTcpSocket>

namespace velkin {

namespace {

int portOf(const QUrl& url)
{
    return url.port(url.scheme().compare(u"https", Qt::CaseInsensitive) == 0 ? 443 : 80);
}

bool isSecure(const QUrl& url)
{
    return url.scheme().compare(u"https", Qt::CaseInsensitive) == 0;
}

QString originOf(const QUrl& url)
{
    return url.scheme().toLower() + QStringLiteral("://") + url.host().toLower() + u':' + QString::number(portOf(url));
}

bool isRedirectStatus(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A line break inside a name or value would end its header line early and turn the rest into
// further lines of the request.
bool sendable(QByteArrayView text)
{
    return !text.contains('\r') && !text.contains('\n') && !text.contains('\0');
}

// The request as it goes on the wire, head and body together.
QByteArray wireForm(const HTTPRequest& request)
{
    const QUrl& url = request.url;
    QByteArray target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (target.isEmpty())
        target = "/";
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    // QUrl gives an IPv6 address without its brackets: "::1" is sent as "[::1]".
    if (host.contains(':'))
        host = '[' + host + ']';
    // The port is named only when it differs from the scheme's default, which portOf() gives for
    // the URL with its port removed.
    if (url.port() != -1 && url.port() != portOf(url.adjusted(QUrl::RemovePort)))
        host += ':' + QByteArray::number(url.port());

    QByteArray wire = request.method + ' ' + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
    for (const auto& [name, value] : request.headers) {
        // Both are written here from the URL and the body; the caller's own would repeat or
        // contradict them.
        if (name.compare("Host", Qt::CaseInsensitive) == 0 || name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            continue;
        wire += name + ": " + value + "\r\n";
    }
    // These methods state a length even for an empty body, so the server sees "Content-Length: 0"
    // rather than no word of a body.
    if (!request.body.isEmpty() || request.method == "POST" || request.method == "PUT" || request.method == "PATCH")
        wire += "Content-Length: " + QByteArray::number(request.body.size()) + "\r\n";
    wire += "\r\n";
    wire += request.body;
    return wire;
}

// Runs before a connection is taken or opened, which makes NeverSent true of its failure.
void checkSendable(const HTTPRequest& request)
{
    bool ok = request.url.isValid() && !request.url.host().isEmpty()
        && (isSecure(request.url) || request.url.scheme().compare(u"http", Qt::CaseInsensitive) == 0)
        && sendable(request.method) && !request.method.contains(' ');
    for (const auto& [name, value] : request.headers)
        ok = ok && sendable(name) && !name.contains(':') && sendable(value);
    if (!ok)
        throw HTTPLoadError(HTTPLoadError::Kind::NeverSent,
                            QStringLiteral("The request could not be sent: its address or a header is not valid."));
}

} // namespace

NetworkLoader::NetworkLoader(QObject* parent)
    : QObject(parent)
{
}

// Left to the base class, the exchanges would be deleted only after m_kept and the other members
// were gone, while their waiters resume during the deletion.
NetworkLoader::~NetworkLoader()
{
    // The exchanges, children of the loader, end their waits as they go.
    qDeleteAll(findChildren<HTTPExchange*>(Qt::FindDirectChildrenOnly));
}

QCoro::Task<HTTPOpened> NetworkLoader::open(HTTPRequest request, CancelToken cancel)
{
    // Decided once from the original request: it still holds after a redirect has cleared the
    // body.
    const bool carriesSecrets = request.header("Authorization").has_value() || !request.body.isEmpty();
    for (int hop = 0;; ++hop) {
        HTTPOpened opened = co_await exchange(request, cancel);
        const std::optional<QByteArray> location = opened.response.header("Location");
        if (!isRedirectStatus(opened.response.status) || !location)
            co_return opened;
        const QUrl to = request.url.resolved(QUrl::fromEncoded(*location));
        const bool downgrade = isSecure(request.url) && !isSecure(to);
        const bool sameOrigin = originOf(request.url) == originOf(to);
        // Up to redirectLimit redirects are followed; one more fails. A step from https to http is
        // refused even for a request without secrets.
        if (hop == redirectLimit || downgrade || (carriesSecrets && !sameOrigin) || !to.isValid())
            throw HTTPLoadError(HTTPLoadError::Kind::Other,
                QStringLiteral("The server sent the request on to another site, which was not followed."));
        // See Other, and a form moved, are fetched without their body.
        const int status = opened.response.status;
        // With 307 and 308 the method and body are sent again unchanged.
        if (status == 303 || ((status == 301 || status == 302) && request.method == "POST")) {
            request.method = "GET";
            request.body.clear();
            request.headers.removeIf([](const HTTPHeader& header) {
                return header.first.compare("Content-Type", Qt::CaseInsensitive) == 0;
            });
        }
        // `opened` is destroyed at the end of this round, and a body still arriving is stopped
        // with its connection; one that has already ended leaves its connection kept.
        request.url = to;
    }
}

QCoro::Task<HTTPOpened> NetworkLoader::exchange(HTTPRequest request, CancelToken cancel)
{
    checkSendable(request);
    const QByteArray wire = wireForm(request);
    // Two rounds at most: the first may use a kept connection, the second always opens a new one.
    for (bool fresh = false;; fresh = true) {
        QPointer<HTTPExchange> running = start(request, wire, cancel, fresh);
        // A copy, so that the wait does not refer into the exchange, which may be deleted
        // meanwhile.
        const OneShot<bool> head = running->head();
        try {
            co_await head;
        } catch (const HTTPLoadError&) {
            // A kept connection the server had already closed: once more on a new one.
            if (!running || !running->wasStale() || fresh)
                throw;
            continue;
        }
        if (!running)
            throw HTTPLoadError(HTTPLoadError::Kind::Cancelled, QStringLiteral("The request was stopped."));
        HTTPResponse response = running->response();
        // The action holds a QPointer, so dropping the stream after the exchange has gone does
        // nothing.
        auto [body, sink] = HTTPBodyStream::make([running] {
            if (running)
                running->stop(std::make_exception_ptr(
                    HTTPLoadError(HTTPLoadError::Kind::Cancelled, QStringLiteral("The request was stopped."))));
        });
        // Pieces that came with the head are queued in the stream now, before the caller asks for
        // them.
        running->attach(std::move(sink));
        co_return HTTPOpened { std::move(response), std::move(body) };
    }
}

HTTPExchange* NetworkLoader::start(const HTTPRequest& request, const QByteArray& wire, const CancelToken& cancel, bool fresh)
{
    const QString origin = originOf(request.url);
    // Taking the socket out of m_kept keeps a second request from being given the same one.
    QAbstractSocket* socket = fresh ? nullptr : m_kept.take(origin);
    const bool reused = socket != nullptr;
    if (socket) {
        // Removes the handlers set by keep(); otherwise the first bytes of the answer would count
        // as an idle connection speaking and delete the socket.
        socket->disconnect(this);
    } else if (isSecure(request.url)) {
        auto* tls = new QSslSocket;
        tls->connectToHostEncrypted(request.url.host(), quint16(portOf(request.url)));
        socket = tls;
    } else {
        socket = new QTcpSocket;
        socket->connectToHost(request.url.host(), quint16(portOf(request.url)));
    }
    const bool bodiless = request.method == "HEAD";
    return new HTTPExchange(socket, reused, wire, bodiless, request.timeout, pieceLimit, cancel,
                            [this, origin](QAbstractSocket* done) { keep(origin, done); }, this);
}

void NetworkLoader::keep(const QString& origin, QAbstractSocket* socket)
{
    if (m_kept.count(origin) >= keptPerOrigin) {
        socket->deleteLater();
        return;
    }
    // Moves the socket from the exchange to the loader, since the exchange is about to delete
    // itself and its children.
    socket->setParent(this);
    m_kept.insert(origin, socket);
    // An idle connection that the server closes, or speaks on, is let go.
    const auto letGo = [this, origin, socket] {
        // Removes this one socket by key and value, as others may be kept for the same origin. The
        // disconnect that follows prevents a second run when the socket both speaks and closes.
        m_kept.remove(origin, socket);
        socket->disconnect(this);
        socket->deleteLater();
    };
    connect(socket, &QAbstractSocket::disconnected, this, letGo);
    connect(socket, &QAbstractSocket::readyRead, this, letGo);
}

} // namespace velkin
