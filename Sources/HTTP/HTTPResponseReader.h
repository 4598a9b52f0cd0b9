#pragma once

#include "HTTP/HTTPRequest.h"

#include <QByteArray>
#include <QByteArrayView>

namespace velkin {

// Reads one HTTP/1.1 response from the bytes of a connection as they come:
// the head (interim 1xx heads passed over), then the body as its framing
// says (a length, chunks, or up to the connection's end), handing on the
// body's own bytes. A response that breaks the protocol throws
// HTTPLoadError::Kind::BadResponse.
class HTTPResponseReader {
public:
    // Most bytes of a head or of one chunk's size line: answers are outside
    // input.
    static constexpr qsizetype headLimit = 64 * 1024;

    // `bodiless`: the request was a HEAD, whose response has no body
    // whatever its head says.
    explicit HTTPResponseReader(bool bodiless = false) : m_bodiless(bodiless) { }

    // Takes the next bytes of the connection and gives the body's bytes
    // found in them. Bytes past the response's end are left unread.
    QByteArray feed(QByteArrayView bytes);

    // The peer ended the connection: whether that was the end of the
    // response (a body that runs to the end) rather than a cut.
    bool endedByClose();

    bool hasHead() const { return m_state != State::Head; }
    const HTTPResponse& head() const { return m_head; }
    bool isComplete() const { return m_state == State::Done; }
    // Whether the connection may carry another request once this response
    // is complete.
    bool keepsConnection() const { return m_keepAlive && m_state == State::Done && !m_overrun; }

private:
    enum class State { Head, Length, ChunkSize, ChunkData, ChunkEnd, Trailers, UntilClose, Done };

    bool takeLine(QByteArray& line);
    void readHeadLine(const QByteArray& line);
    void frameBody();

    bool m_bodiless;
    State m_state = State::Head;
    HTTPResponse m_head;
    bool m_keepAlive = true;
    bool m_overrun = false;
    qint64 m_remaining = 0;
    qsizetype m_headSize = 0;
    // Bytes taken but not yet read: at most the start of a line.
    QByteArray m_pending;
};

} // namespace velkin
