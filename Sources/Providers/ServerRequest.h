#pragma once

#include "Core/JSON/JSONValue.h"
#include "Core/Support/Error.h"
#include "HTTP/HTTPRequest.h"

#include <QList>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <utility>

// How every request to the Velkin server is built: the endpoint's path
// below the server address, the method, a time-out of its own and, for a
// request with a body, one compact JSON object.
namespace velkin::ServerRequest {

using QueryItem = std::pair<QString, QString>;

// A value that cannot be one segment of a path: empty, "." or "..", which
// every URL normaliser would fold into the path around it.
class PathSegmentError : public Error {
public:
    explicit PathSegmentError(const QString& segment);
};

// The server address with the path segments appended. Each segment is
// percent-encoded on its own, so a value joined into a path (a slug, an
// account identifier) can neither change the path nor add a query; a segment
// that would still change it throws PathSegmentError. The query items keep
// their order; their values are percent-encoded too.
QUrl endpoint(const QUrl& baseURL, const QStringList& segments, const QList<QueryItem>& query = {});

// A request without a body and without a content type. `timeout` comes from
// ServerTiming.
HTTPRequest make(const QUrl& baseURL, QByteArray method, const QStringList& segments,
    std::chrono::milliseconds timeout, const QList<QueryItem>& query = {});

// The same with `body` as compact JSON and "Content-Type: application/json".
// Throws JSONError when the body cannot be written (a NaN or an infinity).
HTTPRequest makeJSON(const QUrl& baseURL, QByteArray method, const QStringList& segments,
    std::chrono::milliseconds timeout, const JSONValue::Object& body);

// Whether a status is in the 2xx range.
inline bool isSuccess(int statusCode) { return statusCode >= 200 && statusCode <= 299; }

} // namespace velkin::ServerRequest
