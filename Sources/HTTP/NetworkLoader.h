#pragma once

#include "HTTP/HTTPLoading.h"

#include <QAbstractSocket>
#include <QMultiHash>
#include <QObject>

namespace velkin {

class HTTPExchange;

// HTTPLoading over HTTP/1.1 connections of our own (TLS for https), kept
// open for the next request to the same origin. Every connection sends
// without Nagle's wait, and a request goes in one write: Qt's
// QNetworkAccessManager offers no way to set that on its sockets, so a
// request's last piece waited for the server's delayed acknowledgement.
// Bodies are handed on at every line feed and at most 4096 bytes at a time,
// so an event stream reaches its reader line by line as the server sends it.
//
// Redirects: a request that carries an Authorization header or a body (a
// bearer token, a form with a code, a refresh token or a client secret) is
// followed only within its own origin; one without them is followed anywhere
// except from https down to http. A refused redirect fails the request.
class NetworkLoader final : public QObject, public HTTPLoading {
    Q_OBJECT
public:
    static constexpr qsizetype pieceLimit = 4096;
    static constexpr int redirectLimit = 20;
    // Idle connections kept for each origin.
    static constexpr int keptPerOrigin = 6;

    explicit NetworkLoader(QObject* parent = nullptr);
    ~NetworkLoader() override;

    QCoro::Task<HTTPOpened> open(HTTPRequest request, CancelToken cancel = {}) override;

private:
    QCoro::Task<HTTPOpened> exchange(HTTPRequest request, CancelToken cancel);
    HTTPExchange* start(const HTTPRequest& request, const QByteArray& wire, const CancelToken& cancel, bool fresh);
    void keep(const QString& origin, QAbstractSocket* socket);

    QMultiHash<QString, QAbstractSocket*> m_kept;
};

} // namespace velkin
