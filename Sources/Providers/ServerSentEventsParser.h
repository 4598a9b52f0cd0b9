#pragma once

#include "Core/Support/EventStreamReader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velkin {

// Turns the bytes of an event-stream answer into the data payloads of its
// events, one string per event; the other fields are ignored. Bytes may
// arrive in any chunking, down to one byte per call: an incomplete line (and
// so an incomplete UTF-8 character) and an incomplete event are kept between
// calls. There is no end-of-stream flush: an event not closed by a blank
// line never becomes a payload.
class ServerSentEventsParser {
public:
    // The payloads of the events this chunk completes, in stream order.
    QStringList feed(const QByteArray& chunk);

    // The trailing bytes that start a UTF-8 character whose remaining bytes
    // are missing (at most three), or no bytes.
    static QByteArray unfinishedTail(const QByteArray& bytes);

    // The decoded start of the line still arriving.
    QString buffer() const;
    // The held-back start of a split character at its end.
    QByteArray unfinished() const;

private:
    EventStreamReader m_reader;
};

} // namespace velkin
