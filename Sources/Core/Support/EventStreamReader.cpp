#include "Core/Support/EventStreamReader.h"

#include "Core/Support/Log.h"
#include "Core/Support/Text.h"

namespace velkin {

EventStreamReader::EventStreamReader(Config config) : m_config(config) { }

QList<EventStreamReader::Event> EventStreamReader::feed(QByteArrayView piece)
{
    QList<Event> events;
    qsizetype start = 0;
    while (start < piece.size()) {
        const qsizetype end = piece.indexOf('\n', start);
        const QByteArrayView segment = piece.sliced(start, (end < 0 ? piece.size() : end) - start);
        if (!m_skippingLine && m_pending.size() + segment.size() > m_config.lineBytes) {
            m_pending.clear();
            m_skippingLine = true;
            overflow();
        }
        if (end < 0) {
            if (!m_skippingLine)
                append(segment);
            break;
        }
        start = end + 1;
        if (m_skippingLine) {
            m_skippingLine = false;
            continue;
        }
        // A line that lies wholly in this piece is read where it stands.
        QByteArrayView line = segment;
        if (!m_pending.isEmpty()) {
            append(segment);
            line = m_pending;
        }
        if (line.endsWith('\r'))
            line.chop(1);
        if (auto event = readLine(line))
            events.append(std::move(*event));
        // The room stays for the next long line: giving it back and asking
        // again costs the page faults of fresh memory every time.
        m_pending.truncate(0);
    }
    return events;
}

void EventStreamReader::append(QByteArrayView bytes)
{
    // Doubling by hand: a long line arriving in many pieces is then copied
    // a few times in all, not once for each piece.
    const qsizetype needed = m_pending.size() + bytes.size();
    if (needed > m_pending.capacity())
        m_pending.reserve(std::max(needed, 2 * m_pending.capacity()));
    m_pending.append(bytes);
}

std::optional<EventStreamReader::Event> EventStreamReader::finish()
{
    // The unfinished last line keeps a carriage return at its end; being
    // non-empty, it cannot end the event itself.
    if (!m_pending.isEmpty() && !m_skippingLine)
        readLine(m_pending);
    m_pending.clear();
    m_skippingLine = false;
    return dispatch();
}

std::optional<EventStreamReader::Event> EventStreamReader::readLine(QByteArrayView line)
{
    if (line.isEmpty())
        return dispatch();
    if (line.startsWith(':'))
        return std::nullopt;

    const qsizetype colon = line.indexOf(':');
    const QByteArrayView field = colon < 0 ? line : line.first(colon);
    QByteArrayView value = colon < 0 ? QByteArrayView() : line.sliced(colon + 1);
    if (value.startsWith(' '))
        value = value.sliced(1);

    if (field == "data") {
        m_dataBytes += value.size() + 1;
        if (m_dataBytes > m_config.eventBytes)
            overflow();
        if (m_oversized)
            return std::nullopt;
        if (m_hasData)
            m_data += u'\n';
        m_data += Text::fromUtf8(value);
        m_hasData = true;
    } else if (field == "event") {
        m_event = Text::fromUtf8(value);
    } else if (field == "id") {
        m_id = Text::fromUtf8(value);
    }
    return std::nullopt;
}

std::optional<EventStreamReader::Event> EventStreamReader::dispatch()
{
    std::optional<Event> event;
    if (m_hasData && !m_oversized)
        event = Event { .event = std::move(m_event), .data = std::move(m_data), .id = m_id };
    m_data.clear();
    m_hasData = false;
    m_dataBytes = 0;
    m_oversized = false;
    m_event.reset();
    return event;
}

void EventStreamReader::overflow()
{
    if (m_oversized)
        return;
    m_oversized = true;
    m_data.clear();
    m_hasData = false;
    ++m_overflows;
    qCWarning(Log::general()) << "An event-stream event larger than its limit was dropped";
}

} // namespace velkin
