#include "Core/Conversation/SpeakableText.h"

#include "Core/Conversation/ResponseTagParser.h"

#include <algorithm>

namespace velkin {

namespace {

// The consumed head is released once it is this long and at least half the
// buffer, so that releasing costs a constant per unit appended.
constexpr qsizetype compactionThreshold = 4096;

} // namespace

void SpeakableText::append(QStringView piece)
{
    const qsizetype oldEnd = m_buffer.size();
    m_buffer += piece;
    for (qsizetype i = oldEnd; i < m_buffer.size(); ++i)
        follow(m_buffer[i], i);
    if (m_tagStart < 0) {
        // A tag start not found before must end in the new text.
        const qsizetype from = std::max(m_start, oldEnd - (ResponseTagParser::longestTagStart - 1));
        m_tagStart = ResponseTagParser::firstTagStart(m_buffer, from);
    }
}

void SpeakableText::follow(QChar c, qsizetype position)
{
    if (c == u'[') {
        m_lastOpen = position;
        m_tail = Tail::Empty;
        return;
    }
    switch (m_tail) {
    case Tail::Empty:
        m_tail = c.isUpper() ? Tail::Name : Tail::NotATag;
        break;
    case Tail::Name:
        if (c == u':')
            m_tail = Tail::AfterColon;
        else if (!c.isUpper())
            m_tail = Tail::NotATag;
        break;
    case Tail::AfterColon:
        if (c == u']')
            m_tail = Tail::NotATag;
        break;
    case Tail::NotATag:
        break;
    }
}

void SpeakableText::drop(qsizetype count)
{
    m_start += std::clamp<qsizetype>(count, 0, size());
    // The last "[" gone means no "[" is left at all.
    if (m_lastOpen >= 0 && m_lastOpen < m_start) {
        m_lastOpen = -1;
        m_tail = Tail::NotATag;
    }
    if (m_tagStart >= 0 && m_tagStart < m_start)
        m_tagStart = ResponseTagParser::firstTagStart(m_buffer, m_start);
    compact();
}

void SpeakableText::compact()
{
    if (m_start < compactionThreshold || m_start * 2 < m_buffer.size())
        return;
    m_buffer.remove(0, m_start);
    if (m_tagStart >= 0)
        m_tagStart -= m_start;
    if (m_lastOpen >= 0)
        m_lastOpen -= m_start;
    m_start = 0;
}

void SpeakableText::clear()
{
    // Keeps the buffer's memory: a stream empties its text after most pieces.
    m_buffer.resize(0);
    m_start = 0;
    m_tagStart = -1;
    m_lastOpen = -1;
    m_tail = Tail::NotATag;
}

qsizetype SpeakableText::speakableSize() const
{
    if (m_tagStart >= 0)
        return m_tagStart - m_start;
    if (m_lastOpen >= 0 && m_tail != Tail::NotATag)
        return m_lastOpen - m_start;
    return size();
}

} // namespace velkin
