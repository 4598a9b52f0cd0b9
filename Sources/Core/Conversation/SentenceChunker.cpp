#include "Core/Conversation/SentenceChunker.h"

#include "Core/Support/Text.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace velkin {

namespace {

constexpr std::array<std::u16string_view, 11> abbreviations {
    u"e.g.", u"i.e.", u"vs.", u"etc.", u"mr.", u"mrs.", u"ms.", u"dr.", u"st.", u"no.", u"approx.",
};

constexpr qsizetype longestAbbreviation = 7;

bool isTerminator(QChar c)
{
    return c == u'.' || c == u'?' || c == u'!';
}

// Whether the word that ends at `end` (inclusive) is an abbreviation. The
// word starts after the last blank before it, or at the start of the text.
bool closesAbbreviation(QStringView text, qsizetype end)
{
    qsizetype start = end;
    while (start > 0 && !Text::isWhitespaceOrNewline(text[start - 1])) {
        if (end - start + 1 >= longestAbbreviation)
            return false;
        --start;
    }
    const QString word = text.sliced(start, end - start + 1).toString().toLower();
    for (const auto abbreviation : abbreviations) {
        if (word == QStringView(abbreviation.data(), qsizetype(abbreviation.size())))
            return true;
    }
    return false;
}

// The end of the first sentence in text[0, limit) that ends at or after
// `from`, just past its terminator; -1 when there is none.
qsizetype sentenceEnd(QStringView text, qsizetype from, qsizetype limit)
{
    for (qsizetype i = from; i < limit; ++i) {
        if (!isTerminator(text[i]))
            continue;
        if (i + 1 < limit && !Text::isWhitespaceOrNewline(text[i + 1]))
            continue;
        if (!closesAbbreviation(text, i))
            return i + 1;
    }
    return -1;
}

} // namespace

QStringList SentenceChunker::feed(QStringView text)
{
    m_pendingText.append(text);
    // The speakable part shrinks when the new text turns the end of the old
    // into a tag start ("[dr" + "aw:"). Only its new last character then
    // needs another look, as nothing follows it any more.
    m_checked = std::min(m_checked, std::max<qsizetype>(m_pendingText.speakableSize() - 1, 0));
    QStringList sentences;
    for (;;) {
        const qsizetype speakable = m_pendingText.speakableSize();
        const qsizetype end = sentenceEnd(m_pendingText.text(), m_checked, speakable);
        if (end < 0) {
            m_checked = speakable;
            return sentences;
        }
        const QString sentence = Text::trimmedWhitespaceAndNewlines(m_pendingText.text().first(end));
        m_pendingText.drop(end);
        m_checked = 0;
        if (!sentence.isEmpty())
            sentences.append(sentence);
    }
}

std::optional<QString> SentenceChunker::flush()
{
    const QString rest = Text::trimmedWhitespaceAndNewlines(m_pendingText.text().first(m_pendingText.speakableSize()));
    m_pendingText.clear();
    m_checked = 0;
    if (rest.isEmpty())
        return std::nullopt;
    return rest;
}

} // namespace velkin
