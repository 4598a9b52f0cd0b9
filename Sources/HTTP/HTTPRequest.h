#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QUrl>

#include <optional>
#include <utility>

namespace velkin {

using HTTPHeader = std::pair<QByteArray, QByteArray>;

// Header lookups ignore case, as HTTP header names do.
std::optional<QByteArray> findHeader(const QList<HTTPHeader>& headers, QByteArrayView name);

// One complete HTTP request, as its caller built it.
struct HTTPRequest {
    QByteArray method = "GET";
    QUrl url;
    QList<HTTPHeader> headers;
    QByteArray body;
    // Seconds the exchange may stay silent: the wait for the response head
    // or, while the body arrives, for its next bytes.
    double timeout = 60;

    bool operator==(const HTTPRequest&) const = default;

    // Replaces a header of the same name, or adds it.
    void setHeader(QByteArrayView name, QByteArray value);
    std::optional<QByteArray> header(QByteArrayView name) const { return findHeader(headers, name); }
};

// The head of an HTTP response.
struct HTTPResponse {
    int status = 0;
    QList<HTTPHeader> headers;

    bool operator==(const HTTPResponse&) const = default;

    std::optional<QByteArray> header(QByteArrayView name) const { return findHeader(headers, name); }
};

} // namespace velkin
