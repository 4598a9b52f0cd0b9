/*
 * Turns a server address, path segments and query items into a request. makeJSON builds on make
 * and make on endpoint, so the same segment check and encoding apply with or without a body.
 */
#include "Providers/ServerRequest.h"

#include "Core/JSON/JSONText.h"

namespace velkin::ServerRequest {

PathSegmentError::PathSegmentError(const QString& segment)
    : Error(QStringLiteral("“%1” cannot name anything on the server.").arg(segment))
{
}

QUrl endpoint(const QUrl& baseURL, const QStringList& segments, const QList<QueryItem>& query)
{
    QString path = baseURL.path(QUrl::FullyEncoded);
    // Base path "/api" or "/api/" with the segments "v1" and "a/b" gives "/api/v1/a%2Fb" either
    // way.
    if (!path.endsWith(u'/'))
        path += u'/';
    QStringList encoded;
    for (const QString& segment : segments) {
        if (segment.isEmpty() || segment == u"." || segment == u"..")
            throw PathSegmentError(segment);
        encoded.append(QString::fromLatin1(QUrl::toPercentEncoding(segment)));
    }
    QUrl url = baseURL;
    url.setPath(path + encoded.join(u'/'), QUrl::StrictMode);
    url.setFragment(QString());
    QStringList pairs;
    // Names are encoded like values: "a&b" becomes "a%26b" and cannot split into two items.
    for (const auto& [name, value] : query)
        pairs.append(QString::fromLatin1(QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value)));
    // A null string removes the base address's query altogether; an empty one would leave a bare
    // "?".
    url.setQuery(pairs.isEmpty() ? QString() : pairs.join(u'&'), QUrl::StrictMode);
    return url;
}

HTTPRequest make(const QUrl& baseURL, QByteArray method, const QStringList& segments,
    std::chrono::milliseconds timeout, const QList<QueryItem>& query)
{
    HTTPRequest request;
    request.method = std::move(method);
    request.url = endpoint(baseURL, segments, query);
    // Seconds with their fraction: 1500 ms becomes 1.5.
    request.timeout = double(timeout.count()) / 1000.0;
    return request;
}

HTTPRequest makeJSON(const QUrl& baseURL, QByteArray method, const QStringList& segments,
    std::chrono::milliseconds timeout, const JSONValue::Object& body)
{
    HTTPRequest request = make(baseURL, std::move(method), segments, timeout);
    request.body = JSONText::write(JSONValue(body));
    request.setHeader("Content-Type", "application/json");
    return request;
}

} // namespace velkin::ServerRequest
