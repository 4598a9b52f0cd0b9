#pragma once

#include "Core/Intro/AttributionSource.h"
#include "HTTP/HTTPRequest.h"
#include "Providers/ServerTransport.h"

#include <QByteArray>
#include <QStringList>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <memory>

namespace velkin {

// What the server keeps about the user: where they heard of the product and
// their notes, short texts the spoken interview writes. Every operation
// passes the transport's failures unchanged and throws ProfileError for a
// status outside 2xx.
class ProfileClient {
public:
    explicit ProfileClient(std::shared_ptr<const ServerTransport> transport);

    // POST "v1/me/attribution" with the source's raw value.
    static HTTPRequest attributionRequest(const QUrl& baseURL, AttributionSource source);
    QCoro::Task<void> sendAttribution(AttributionSource source) const;

    // GET "v1/me/notes".
    static HTTPRequest notesRequest(const QUrl& baseURL);
    // The "notes" of a 2xx answer, in order; a body without an array of
    // strings there throws JSONError.
    static QStringList notes(const QByteArray& body, int statusCode);
    QCoro::Task<QStringList> fetchNotes() const;

    // PUT "v1/me/notes" with the notes in the given order.
    static HTTPRequest saveNotesRequest(const QUrl& baseURL, const QStringList& notes);
    QCoro::Task<void> saveNotes(QStringList notes) const;

private:
    std::shared_ptr<const ServerTransport> m_transport;
};

} // namespace velkin
