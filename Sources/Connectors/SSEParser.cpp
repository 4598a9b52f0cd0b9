#include "Connectors/SSEParser.h"

#include "Connectors/MCPLimits.h"

namespace velkin {

const qsizetype SSEParser::defaultByteLimit = MCPLimits::messageBytes;

SSEParser::SSEParser(qsizetype byteLimit)
    : m_byteLimit(byteLimit)
{
}

QList<SSEEvent> SSEParser::feed(QByteArrayView piece)
{
    QList<SSEEvent> events;
    qsizetype start = 0;
    while (start < piece.size()) {
        const qsizetype end = piece.indexOf('\n', start);
        const QByteArrayView segment = piece.sliced(start, (end < 0 ? piece.size() : end) - start);
        // A line this long is no message of ours: it is skipped to its end.
        const bool drop = m_skippingLine || m_pending.size() + segment.size() > m_byteLimit;
        if (drop) {
            m_pending.clear();
            m_skippingLine = end < 0;
        } else {
            m_pending.append(segment);
        }
        if (end < 0)
            break;
        start = end + 1;
        if (drop)
            continue;
        if (m_pending.endsWith('\r'))
            m_pending.chop(1);
        const QString line = QString::fromUtf8(m_pending);
        m_pending.clear();
        if (auto event = handle(line))
            events.append(std::move(*event));
    }
    return events;
}

std::optional<SSEEvent> SSEParser::finish()
{
    if (!m_pending.isEmpty() && !m_skippingLine) {
        // The unfinished last line keeps a carriage return at its end.
        const QString line = QString::fromUtf8(m_pending);
        m_pending.clear();
        handle(line);
    }
    m_pending.clear();
    m_skippingLine = false;
    return dispatch();
}

std::optional<SSEEvent> SSEParser::handle(const QString& line)
{
    if (line.isEmpty())
        return dispatch();
    if (line.startsWith(u':'))
        return std::nullopt;

    const qsizetype colon = line.indexOf(u':');
    const QString field = colon < 0 ? line : line.left(colon);
    QString value = colon < 0 ? QString() : line.mid(colon + 1);
    if (value.startsWith(u' '))
        value.remove(0, 1);

    if (field == u"data") {
        m_dataBytes += value.size() + 1;
        if (m_dataBytes > m_byteLimit) {
            m_oversized = true;
            m_dataLines.clear();
        } else if (!m_oversized) {
            m_dataLines.append(value);
        }
    } else if (field == u"event") {
        m_event = value;
    } else if (field == u"id") {
        m_id = value;
    }
    return std::nullopt;
}

std::optional<SSEEvent> SSEParser::dispatch()
{
    std::optional<SSEEvent> event;
    if (!m_dataLines.isEmpty() && !m_oversized)
        event = SSEEvent { .event = m_event, .data = m_dataLines.join(u'\n'), .id = m_id };
    m_dataLines.clear();
    m_dataBytes = 0;
    m_oversized = false;
    m_event.reset();
    return event;
}

} // namespace velkin
