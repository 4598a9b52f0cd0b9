#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velkin {

// Turns the bytes of an event-stream answer into the data payloads of its
// events, one string per event. Only "data:" lines and the blank line that
// ends an event matter; every other field is ignored. Bytes may arrive in any
// chunking, down to one byte per call, so an incomplete UTF-8 character and
// an incomplete event are kept between calls. There is no end-of-stream
// flush: an event not closed by a blank line never becomes a payload.
class ServerSentEventsParser {
public:
    // The payloads of the events this chunk completes, in stream order.
    QStringList feed(const QByteArray& chunk);

    // The trailing bytes that start a UTF-8 character whose remaining bytes
    // are missing (at most three), or no bytes.
    static QByteArray unfinishedTail(const QByteArray& bytes);

    // Decoded text that does not yet end an event.
    const QString& buffer() const { return m_buffer; }
    // The held-back start of a split character.
    const QByteArray& unfinished() const { return m_unfinished; }

private:
    QString m_buffer;
    QByteArray m_unfinished;
};

} // namespace velkin
