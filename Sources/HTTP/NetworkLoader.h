#pragma once

#include "HTTP/HTTPLoading.h"

#include <QNetworkAccessManager>
#include <QObject>

namespace velkin {

// HTTPLoading over the process's QNetworkAccessManager. Bodies are handed on
// at every line feed and at most 4096 bytes at a time, so an event stream
// reaches its reader line by line as the server sends it.
//
// Redirects: a request that carries an Authorization header or a body (a
// bearer token, a form with a code, a refresh token or a client secret) is
// followed only within its own origin; one without them is followed anywhere
// except from https down to http. A refused redirect fails the request.
class NetworkLoader final : public QObject, public HTTPLoading {
    Q_OBJECT
public:
    static constexpr qsizetype pieceLimit = 4096;

    explicit NetworkLoader(QObject* parent = nullptr);

    QCoro::Task<HTTPOpened> open(HTTPRequest request, CancelToken cancel = {}) override;

private:
    QNetworkAccessManager m_manager;
};

} // namespace velkin
