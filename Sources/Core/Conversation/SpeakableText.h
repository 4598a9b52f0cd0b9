#pragma once

#include <QString>
#include <QStringView>

namespace velkin {

// A text that grows at its end and is consumed from its start, and that
// knows where its speakable part ends: before the first tag start, or before
// the last "[" while the text ends in what may still become a tag (the cut of
// `ResponseTagParser::textBeforeTags`). It looks at each new character a
// bounded number of times, so feeding a long reply in tiny pieces stays
// linear in its length.
class SpeakableText {
public:
    void append(QStringView piece);
    // Consumes the first `count` units.
    void drop(qsizetype count);
    void clear();

    QStringView text() const { return QStringView(m_buffer).sliced(m_start); }
    qsizetype size() const { return m_buffer.size() - m_start; }

    // The length of the speakable part; `size()` when the text holds no tag
    // start and does not end in a partial tag.
    qsizetype speakableSize() const;

private:
    // What follows the last "[" so far, as far as telling a partial tag goes.
    enum class Tail { Empty, Name, AfterColon, NotATag };

    void follow(QChar c, qsizetype position);
    void compact();

    QString m_buffer;
    qsizetype m_start = 0;
    // Positions in m_buffer; -1 when there is none.
    qsizetype m_tagStart = -1;
    qsizetype m_lastOpen = -1;
    Tail m_tail = Tail::NotATag;
};

} // namespace velkin
