#include "Core/Conversation/ResponseStream.h"

#include "Core/Conversation/ResponseTagParser.h"
#include "Core/Support/Text.h"

#include <algorithm>
#include <string_view>

namespace velkin {

namespace {

constexpr std::u16string_view drawOpener = u"[DRAW:";

// Where the text ends in "[" and the beginning of a tag start in any letter
// case ("[dr", "[Poi"), or -1. Tag names count in any case, but only capital
// letters make a partial tag; handing such an ending on would leave the rest
// of the tag to arrive outside the stream, where it is lost with all that
// follows it, depending only on where the pieces of the reply were cut.
qsizetype unfinishedTagStart(QStringView text)
{
    const QStringView end = text.last(std::min(text.size(), ResponseTagParser::longestTagStart));
    const qsizetype open = end.lastIndexOf(u'[');
    if (open < 0)
        return -1;
    // A whole name with its ":" would already be a tag start.
    const QStringView tail = end.sliced(open + 1);
    for (const auto name : ResponseTagParser::knownTagNames) {
        const QStringView known(name.data(), qsizetype(name.size()));
        if (tail.size() <= known.size() && known.startsWith(tail, Qt::CaseInsensitive))
            return text.size() - end.size() + open;
    }
    return -1;
}

} // namespace

void ResponseStream::DrawingRun::advance(QStringView text)
{
    while (verdict == Verdict::Waiting && position < text.size()) {
        const QChar c = text[position];
        switch (phase) {
        case Phase::Blank:
            if (Text::isWhitespaceOrNewline(c)) {
                ++position;
            } else if (c == u'[') {
                phase = Phase::Opener;
                elementStart = position++;
            } else {
                verdict = matched > 0 ? Verdict::Counts : Verdict::Never;
            }
            break;
        case Phase::Opener: {
            const qsizetype index = position - elementStart;
            if (c.toUpper() != QChar(drawOpener[std::size_t(index)])) {
                verdict = Verdict::Never;
                break;
            }
            ++position;
            if (index + 1 == qsizetype(drawOpener.size()))
                phase = Phase::Body;
            break;
        }
        case Phase::Body:
            if (c == u'[') {
                verdict = Verdict::Never;
                break;
            }
            ++position;
            if (c == u']') {
                ++matched;
                const qsizetype bodyStart = elementStart + qsizetype(drawOpener.size());
                const QStringView body = text.sliced(bodyStart, position - 1 - bodyStart);
                // A drawing that does not read is skipped, but still part of the run.
                if (const auto tag = ResponseTagParser::parseTag(u"DRAW", body))
                    drawings.append(std::get<ResponseTag::Draw>(tag->value));
                phase = Phase::Blank;
            }
            break;
        }
    }
}

void ResponseStream::speak(const QStringList& sentences, QList<ResponseItem>& items)
{
    for (const QString& sentence : sentences)
        items.append(ResponseItem { ResponseItem::Sentence { sentence } });
}

QList<ResponseItem> ResponseStream::feed(QStringView piece)
{
    QList<ResponseItem> items;
    m_pending.append(piece);
    for (;;) {
        qsizetype cut = m_pending.speakableSize();
        if (cut == m_pending.size())
            cut = unfinishedTagStart(m_pending.text());
        if (cut < 0) {
            speak(m_chunker.feed(m_pending.text()), items);
            m_pending.clear();
            m_run = {};
            return items;
        }
        if (cut > 0) {
            speak(m_chunker.feed(m_pending.text().first(cut)), items);
            m_pending.drop(cut);
            m_run = {};
        }

        m_run.advance(m_pending.text());
        if (m_run.verdict != DrawingRun::Verdict::Counts)
            return items;

        // The unfinished words before the drawings are spoken before them.
        if (auto rest = m_chunker.flush())
            items.append(ResponseItem { ResponseItem::Sentence { *rest } });
        for (const ResponseTag::Draw& drawing : std::as_const(m_run.drawings))
            items.append(ResponseItem { ResponseItem::Draw { drawing } });
        m_pending.drop(m_run.position);
        m_run = {};
    }
}

ResponseStream::Finished ResponseStream::finish()
{
    const ResponseParseResult parsed = ResponseTagParser::parse(m_pending.text().toString());
    m_pending.clear();
    m_run = {};

    Finished finished;
    speak(m_chunker.feed(parsed.spokenText), finished.items);
    if (auto rest = m_chunker.flush())
        finished.items.append(ResponseItem { ResponseItem::Sentence { *rest } });
    finished.trailing = parsed.tags;
    return finished;
}

} // namespace velkin
