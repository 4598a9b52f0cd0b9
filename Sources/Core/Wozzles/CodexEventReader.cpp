#include "Core/Wozzles/CodexEventReader.h"

#include "Core/Wozzles/CodexEventParser.h"

namespace velkin {

QList<CodexEvent> CodexEventReader::feed(QByteArrayView chunk)
{
    QList<CodexEvent> events;
    while (!chunk.isEmpty()) {
        const qsizetype end = chunk.indexOf('\n');
        const QByteArrayView piece = end < 0 ? chunk : chunk.first(end);
        if (!m_skipping) {
            if (m_pending.size() + piece.size() > CodexEventParser::maximumLineBytes) {
                m_pending.clear();
                m_skipping = true;
            } else {
                m_pending.append(piece);
            }
        }
        if (end < 0)
            break;
        if (!m_skipping)
            take(m_pending, events);
        m_pending.clear();
        m_skipping = false;
        chunk = chunk.sliced(end + 1);
    }
    return events;
}

QList<CodexEvent> CodexEventReader::finish()
{
    QList<CodexEvent> events;
    if (!m_skipping)
        take(m_pending, events);
    m_pending.clear();
    m_skipping = false;
    return events;
}

void CodexEventReader::take(QByteArrayView line, QList<CodexEvent>& events)
{
    if (auto event = CodexEventParser::parse(line))
        events.append(std::move(*event));
}

} // namespace velkin
