/*
 * Sends the user's attribution and reads and saves the notes. The two calls that only write return
 * the task of a local send, which checks the status and ignores the body; fetchNotes awaits the
 * transport itself and passes the answer to notes for decoding. An unsuccessful status becomes
 * ProfileError on both paths, while transport failures pass through unchanged.
 */
#include "Providers/ProfileClient.h"

#include "Core/JSON/JSONCodec.h"
#include "Core/JSON/JSONText.h"
#include "Providers/ServerRequest.h"
#include "Providers/ServerTiming.h"
#include "Providers/StatusCodeError.h"

namespace velkin {

namespace {

const QString v1 = QStringLiteral("v1");
const QString me = QStringLiteral("me");
const QString notesSegment = QStringLiteral("notes");

// Sends a request whose answer body is not read.
QCoro::Task<void> send(std::shared_ptr<const ServerTransport> transport, HTTPRequest request)
{
    const HTTPLoaded loaded = co_await transport->data(std::move(request));
    if (!ServerRequest::isSuccess(loaded.response.status))
        throw ProfileError(loaded.response.status);
}

} // namespace

ProfileClient::ProfileClient(std::shared_ptr<const ServerTransport> transport) : m_transport(std::move(transport)) { }

HTTPRequest ProfileClient::attributionRequest(const QUrl& baseURL, AttributionSource source)
{
    return ServerRequest::makeJSON(baseURL, "POST", { v1, me, QStringLiteral("attribution") }, ServerTiming::attribution,
        { { QStringLiteral("source"), AttributionSources::toRawValue(source) } });
}

QCoro::Task<void> ProfileClient::sendAttribution(AttributionSource source) const
{
    // The request is built before send's task exists, and the task owns its transport, so the
    // client may go away once this call returns.
    return send(m_transport, attributionRequest(m_transport->baseURL(), source));
}

HTTPRequest ProfileClient::notesRequest(const QUrl& baseURL)
{
    return ServerRequest::make(baseURL, "GET", { v1, me, notesSegment }, ServerTiming::notes);
}

QStringList ProfileClient::notes(const QByteArray& body, int statusCode)
{
    if (!ServerRequest::isSuccess(statusCode))
        throw ProfileError(statusCode);
    // Unlike a bad status, a body that is not JSON leaves here as JSONError and not as
    // ProfileError.
    return JSONCodec::Fields(JSONText::read(body), QStringLiteral("notes")).strings(u"notes");
}

QCoro::Task<QStringList> ProfileClient::fetchNotes() const
{
    // Held locally because the client may be gone by the time the answer arrives.
    const auto transport = m_transport;
    const HTTPLoaded loaded = co_await transport->data(notesRequest(transport->baseURL()));
    co_return notes(loaded.body, loaded.response.status);
}

HTTPRequest ProfileClient::saveNotesRequest(const QUrl& baseURL, const QStringList& notes)
{
    // Sends the list under the same "notes" key that notes reads back.
    return ServerRequest::makeJSON(
        baseURL, "PUT", { v1, me, notesSegment }, ServerTiming::saveNotes, { { QStringLiteral("notes"), JSONCodec::strings(notes) } });
}

QCoro::Task<void> ProfileClient::saveNotes(QStringList notes) const
{
    return send(m_transport, saveNotesRequest(m_transport->baseURL(), notes));
}

} // namespace velkin
