#include "Core/Conversation/ResponseStream.h"

#include "Core/Conversation/ResponseTagParser.h"
#include "Core/Conversation/SentenceChunker.h"
#include "Core/Support/Text.h"

#include "ResponseTagPrinters.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>

using namespace velkin;
using namespace velkin::TagMaker;

namespace {

using Items = QList<ResponseItem>;

QString q(QStringView text)
{
    return text.toString();
}

// The chunker and the stream exactly as their rules read, rescanning all
// they hold on every piece: the oracle that the incremental ones must match.
class LiteralChunker {
public:
    QStringList feed(const QString& text)
    {
        m_pending += text;
        QStringList sentences;
        for (;;) {
            const qsizetype end = firstSentenceEnd(ResponseTagParser::textBeforeTags(m_pending));
            if (end < 0)
                return sentences;
            const QString sentence = Text::trimmedWhitespaceAndNewlines(m_pending.first(end));
            m_pending = m_pending.sliced(end);
            if (!sentence.isEmpty())
                sentences.append(sentence);
        }
    }

    std::optional<QString> flush()
    {
        const QString rest = Text::trimmedWhitespaceAndNewlines(ResponseTagParser::textBeforeTags(m_pending));
        m_pending.clear();
        return rest.isEmpty() ? std::nullopt : std::optional(rest);
    }

private:
    static qsizetype firstSentenceEnd(const QString& text)
    {
        static const QStringList abbreviations { q(u"e.g."), q(u"i.e."), q(u"vs."), q(u"etc."), q(u"mr."), q(u"mrs."),
            q(u"ms."), q(u"dr."), q(u"st."), q(u"no."), q(u"approx.") };
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] != u'.' && text[i] != u'?' && text[i] != u'!')
                continue;
            if (i + 1 < text.size() && !Text::isWhitespaceOrNewline(text[i + 1]))
                continue;
            qsizetype wordStart = i;
            while (wordStart > 0 && !Text::isWhitespaceOrNewline(text[wordStart - 1]))
                --wordStart;
            if (!abbreviations.contains(text.sliced(wordStart, i + 1 - wordStart).toLower()))
                return i + 1;
        }
        return -1;
    }

    QString m_pending;
};

class LiteralStream {
public:
    Items feed(const QString& piece)
    {
        static const QRegularExpression drawing(QStringLiteral(R"(^\[DRAW:([^\]\[]*)\])"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
        Items items;
        m_pending += piece;
        for (;;) {
            qsizetype cut = ResponseTagParser::firstTagStart(m_pending);
            if (cut < 0 && (ResponseTagParser::endsWithPartialTag(m_pending) || endsInTagStartOfAnyCase(m_pending)))
                cut = m_pending.lastIndexOf(u'[');
            if (cut < 0)
                break;
            if (cut > 0) {
                speak(m_chunker.feed(m_pending.first(cut)), items);
                m_pending = m_pending.sliced(cut);
            }
            qsizetype position = 0;
            int matched = 0;
            QList<ResponseTag::Draw> drawings;
            for (;;) {
                while (position < m_pending.size() && Text::isWhitespaceOrNewline(m_pending[position]))
                    ++position;
                const auto match = drawing.match(QStringView(m_pending).sliced(position));
                if (!match.hasMatch())
                    break;
                ++matched;
                if (auto tag = ResponseTagParser::parseTag(u"DRAW", match.capturedView(1)))
                    drawings.append(std::get<ResponseTag::Draw>(tag->value));
                position += match.capturedEnd();
            }
            if (matched == 0 || position == m_pending.size() || m_pending[position] == u'[')
                return items;
            if (auto rest = m_chunker.flush())
                items.append(sentence(*rest));
            for (const auto& draw : drawings)
                items.append(drawItem(draw));
            m_pending = m_pending.sliced(position);
        }
        speak(m_chunker.feed(m_pending), items);
        m_pending.clear();
        return items;
    }

    ResponseStream::Finished finish()
    {
        const ResponseParseResult parsed = ResponseTagParser::parse(m_pending);
        m_pending.clear();
        ResponseStream::Finished finished;
        speak(m_chunker.feed(parsed.spokenText), finished.items);
        if (auto rest = m_chunker.flush())
            finished.items.append(sentence(*rest));
        finished.trailing = parsed.tags;
        return finished;
    }

private:
    // Held back as well, so that no piece boundary splits a tag: "[dr" may
    // still become "[draw:".
    static bool endsInTagStartOfAnyCase(const QString& text)
    {
        const QString tail = text.sliced(text.lastIndexOf(u'[') + 1);
        for (const auto name : ResponseTagParser::knownTagNames) {
            const QString tagStart = QString::fromUtf16(name.data(), qsizetype(name.size())) + u':';
            if (text.contains(u'[') && tail.size() < tagStart.size() && tagStart.startsWith(tail, Qt::CaseInsensitive))
                return true;
        }
        return false;
    }

    static void speak(const QStringList& sentences, Items& items)
    {
        for (const QString& text : sentences)
            items.append(sentence(text));
    }

    QString m_pending;
    LiteralChunker m_chunker;
};

// Everything a stream yields for a reply cut into `pieces`: the items of
// every feed and of the finish, then the trailing tags.
template<typename Stream>
std::pair<Items, QList<ResponseTag>> run(const QStringList& pieces)
{
    Stream stream;
    Items items;
    for (const QString& piece : pieces)
        items += stream.feed(piece);
    auto finished = stream.finish();
    items += finished.items;
    return { items, finished.trailing };
}

// What must not depend on how the reply was cut: the words, blanks aside,
// and where each drawing falls among them.
Items spokenShape(const Items& items)
{
    Items shape;
    for (const ResponseItem& item : items) {
        const auto* spoken = std::get_if<ResponseItem::Sentence>(&item.value);
        if (!spoken) {
            shape.append(item);
            continue;
        }
        QString words = spoken->text;
        words.removeIf([](QChar c) { return Text::isWhitespaceOrNewline(c); });
        if (shape.isEmpty() || !std::holds_alternative<ResponseItem::Sentence>(shape.last().value))
            shape.append(sentence(u""));
        std::get<ResponseItem::Sentence>(shape.last().value).text += words;
    }
    return shape;
}

QStringList oneCharacterPieces(const QString& reply)
{
    QStringList pieces;
    for (qsizetype i = 0; i < reply.size(); ++i) {
        const qsizetype length = reply[i].isHighSurrogate() && i + 1 < reply.size() ? 2 : 1;
        pieces.append(reply.sliced(i, length));
        i += length - 1;
    }
    return pieces;
}

// Pieces of 1 to 12 units, never splitting a surrogate pair, as a decoder of
// the model's stream hands them on.
QStringList randomPieces(const QString& reply, quint32 seed)
{
    QRandomGenerator random(seed);
    QStringList pieces;
    qsizetype start = 0;
    while (start < reply.size()) {
        qsizetype end = std::min(reply.size(), start + qsizetype(random.bounded(1, 13)));
        if (end < reply.size() && reply[end].isLowSurrogate())
            ++end;
        pieces.append(reply.sliced(start, end - start));
        start = end;
    }
    return pieces;
}

struct StreamCase {
    QList<const char16_t*> pieces;
    QList<Items> fed; // the items of each feed
    Items finished;
    QList<ResponseTag> trailing;
};

} // namespace

TEST(SentenceChunkerTest, CutsFinishedSentences)
{
    const struct {
        QList<const char16_t*> pieces;
        QList<QStringList> sentences; // per piece
        std::optional<QString> flushed;
    } cases[] = {
        { { u"Hello there. How", u" are you?" }, { { q(u"Hello there.") }, { q(u"How are you?") } }, {} },
        // A terminator at the end of what has arrived ends a sentence at once.
        { { u"It costs 3.", u"5 dollars." }, { { q(u"It costs 3.") }, { q(u"5 dollars.") } }, {} },
        { { u"It costs 3.5 dollars." }, { { q(u"It costs 3.5 dollars.") } }, {} },
        { { u"For example, e.g. this one. Next." }, { { q(u"For example, e.g. this one."), q(u"Next.") } }, {} },
        { { u"no. that's wrong. ok" }, { { q(u"no. that's wrong.") } }, q(u"ok") },
        { { u"Dr. Smith is in. MRS. Jones? Out!" }, { { q(u"Dr. Smith is in."), q(u"MRS. Jones?"), q(u"Out!") } }, {} },
        { { u"He wrote \u201CDear Sam.\u201D on top. Then" }, { { q(u"He wrote \u201CDear Sam.\u201D on top.") } }, q(u"Then") },
        { { u"Hmm... okay." }, { { q(u"Hmm..."), q(u"okay.") } }, {} },
        { { u"Wait!Really? Yes" }, { { q(u"Wait!Really?") } }, q(u"Yes") },
        { { u"One.\nTwo!\tThree.\u00A0Four" }, { { q(u"One."), q(u"Two!"), q(u"Three.") } }, q(u"Four") },
        { { u"An unabbreviated.word. here" }, { { q(u"An unabbreviated.word.") } }, q(u"here") },
        // Nothing from the first tag on is ever returned.
        { { u"Look here. [POINT:1,2] Not spoken. More." }, { { q(u"Look here.") } }, {} },
        { { u"Look.[POINT:1,2]" }, { { q(u"Look.") } }, {} },
        { { u"Click here" }, { {} }, q(u"Click here") },
        { { u"Click here [POINT:1,2" }, { {} }, q(u"Click here") },
        { { u"Wait [PO", u"INT:1,2] no. Yes. Done." }, { {}, {} }, q(u"Wait") },
        { { u"   " }, { {} }, {} },
        { { u"" }, { {} }, {} },
    };
    for (const auto& c : cases) {
        SentenceChunker chunker;
        for (qsizetype i = 0; i < c.pieces.size(); ++i)
            EXPECT_EQ(chunker.feed(c.pieces[i]), c.sentences[i]) << QString::fromUtf16(c.pieces[0]).toStdString();
        EXPECT_EQ(chunker.flush(), c.flushed) << QString::fromUtf16(c.pieces[0]).toStdString();
        EXPECT_EQ(chunker.flush(), std::nullopt);
    }
}

TEST(ResponseStreamTest, SpeaksSentencesAndDrawingsInOrder)
{
    const ResponseTag::Draw drawX = circle(1, 2, 3, 4, q(u"x"));
    const StreamCase cases[] = {
        { { u"Let me show you. [DRAW:circle:1,2,3,4:x] That's it." },
            { { sentence(u"Let me show you."), drawItem(drawX), sentence(u"That's it.") } }, {}, {} },
        // A drawing waits for text after it, then the words before it go first.
        { { u"Look here [DRAW:circle:1,2,3,4:x]", u" now." },
            { {}, { sentence(u"Look here"), drawItem(drawX), sentence(u"now.") } }, {}, {} },
        { { u"Over there. [POINT:10,20:x]" }, { { sentence(u"Over there.") } }, {},
            { { ResponseTag::Point { 10, 20, q(u"x"), {} } } } },
        { { u"Click [POINT:1,2:x] here." }, { {} }, { sentence(u"Click") }, {} },
        { { u"[DRAW:circle:1,2,3,4:x][POINT:5,6:y]" }, { {} }, {},
            { { drawX }, { ResponseTag::Point { 5, 6, q(u"y"), {} } } } },
        // A drawing that does not read is dropped but still lets the words go.
        { { u"Wait [DRAW:blob:1] go." }, { { sentence(u"Wait"), sentence(u"go.") } }, {}, {} },
        { { u"See [DRAW:circle:1,2,3,4] [draw:box:5,6,7,8:b]\nthere." },
            { { sentence(u"See"), drawItem(circle(1, 2, 3, 4)), drawItem(drawing(DrawShape { DrawShape::Box { 5, 6, 7, 8 } }, q(u"b"))),
                sentence(u"there.") } },
            {}, {} },
        { { u"Look [DRAW:circle:1,2,3,4]" }, { {} }, { sentence(u"Look") }, { { circle(1, 2, 3, 4) } } },
        { { u"Open the [PO", u"INT:1,2] menu" }, { {}, {} }, { sentence(u"Open the") }, {} },
        { { u"Array [i", u"] is set. Done" }, { {}, { sentence(u"Array [i] is set.") } }, { sentence(u"Done") }, {} },
        // A piece that ends inside a tag name of any letter case is held
        // back, so the tag is never split from the stream.
        { { u"Look [dr", u"aw:circle:1,2,3,4] there." }, { {}, { sentence(u"Look"), drawItem(circle(1, 2, 3, 4)), sentence(u"there.") } },
            {}, {} },
        { { u"Done.[Poi", u"nt:1,2]" }, { { sentence(u"Done.") }, {} }, {}, { { ResponseTag::Point { 1, 2, {}, {} } } } },
        { { u"Say [po", u"tato] now." }, { {}, { sentence(u"Say [potato] now.") } }, {}, {} },
        // A piece that ends between the halves of a surrogate pair hides no tag.
        { { u"Hi. [POINT:1,2] and a few more words \xD83D", u"\xDE00 ok." }, { { sentence(u"Hi.") }, {} }, {}, {} },
        // From a tag that is not a drawing on, nothing more is spoken.
        { { u"Fine. [VELKIN:new] Start. Now." }, { { sentence(u"Fine.") } }, {}, {} },
        { { u"Got it. [REMEMBER:profile:likes tea]" }, { { sentence(u"Got it.") } }, {},
            { { ResponseTag::Remember { { MemoryFile::Profile, q(u"likes tea") } } } } },
        { { u"" }, { {} }, {}, {} },
    };
    for (const StreamCase& c : cases) {
        ResponseStream stream;
        for (qsizetype i = 0; i < c.pieces.size(); ++i)
            EXPECT_EQ(stream.feed(c.pieces[i]), c.fed[i]) << QString::fromUtf16(c.pieces[0]).toStdString();
        const ResponseStream::Finished finished = stream.finish();
        EXPECT_EQ(finished.items, c.finished) << QString::fromUtf16(c.pieces[0]).toStdString();
        EXPECT_EQ(finished.trailing, c.trailing) << QString::fromUtf16(c.pieces[0]).toStdString();
    }
}

TEST(ResponseStreamTest, HowTheReplyIsCutChangesNothingButSentenceBreaks)
{
    const char16_t* replies[] = {
        u"Let me show you. [DRAW:circle:1150,40,70,40:share menu] That's the share menu. [POINT:1180,60:share]",
        u"It costs 3.5 dollars, e.g. at St. Mary's. Really?! Yes... no. Fine.",
        u"First [DRAW:box:1,2,3,4] then [draw:arrow:1,2,3,4:a:screen2]\n\nand [DRAW:underline:1,2,3] done. [STEP:1:?:x:go]",
        u"Look here [DRAW:circle:1,2,3,4:x]",
        u"[DRAW:circle:1,2,3,4][DRAW:box:1,2,3,4] after. [POINT:1,2]",
        u"Weird [DRAW:circle:[1],2] and [DRAW:bad] and [NOTE: aside] ok. [PO",
        u"Array [i] and [A] and [AB: x] [draw:circle:1,2,3,4]x. [REMEMBER:profile:tea] End!",
        u"Hi \U0001F600. Smile [DRAW:circle:1,2,3,4] \U0001F600 there.[APPROVE:yes] [SPOTIFY:track:Song [Live]]",
        u"Sure. [ACT:reply 'thanks [see you]' in Messages]",
        u"No tags at all, and no end",
        u"Stop.[VELKIN:new]Then. More.",
        u"Stop.[draw:circle:1,2,3,4]Then. [point:1,2]",
        u"Hi.[Dr. No] e.g.[SETTING:voice] x",
        u"   \n  ",
    };
    for (const char16_t* text : replies) {
        const QString reply = QString::fromUtf16(text);
        const auto whole = run<ResponseStream>({ reply });
        QList<QStringList> splits { { reply }, oneCharacterPieces(reply) };
        for (quint32 seed = 1; seed <= 30; ++seed)
            splits.append(randomPieces(reply, seed));
        for (const QStringList& pieces : splits) {
            const auto streamed = run<ResponseStream>(pieces);
            EXPECT_EQ(streamed, run<LiteralStream>(pieces)) << reply.toStdString() << " in " << pieces.size() << " pieces";
            EXPECT_EQ(spokenShape(streamed.first), spokenShape(whole.first)) << reply.toStdString() << " in " << pieces.size() << " pieces";
            EXPECT_EQ(streamed.second, whole.second) << reply.toStdString();

            SentenceChunker chunker;
            LiteralChunker literal;
            for (const QString& piece : pieces)
                ASSERT_EQ(chunker.feed(piece), literal.feed(piece)) << reply.toStdString() << " at " << piece.toStdString();
            EXPECT_EQ(chunker.flush(), literal.flush()) << reply.toStdString();
        }
    }
}

TEST(ResponseStreamTest, LongRepliesInTinyPiecesStayFast)
{
    // Each of these is slow when every piece rescans what the stream holds.
    const QString filler(300000, u'x');
    const QString replies[] = {
        QStringLiteral("Look [DRAW:circle:") + filler,
        QStringLiteral("Look [DRAW:circle:1,2,3,4]") + QString(300000, u' '),
        QStringLiteral("An aside [NOTE:") + filler,
        QStringLiteral("Held. [POINT:1,2] ") + filler,
        QStringLiteral("One long sentence ") + filler,
        QStringLiteral("Short one. ").repeated(30000),
    };
    QElapsedTimer timer;
    timer.start();
    for (const QString& reply : replies) {
        ResponseStream stream;
        qsizetype spoken = 0;
        for (qsizetype i = 0; i < reply.size(); ++i) {
            for (const ResponseItem& item : stream.feed(QStringView(reply).sliced(i, 1))) {
                if (const auto* s = std::get_if<ResponseItem::Sentence>(&item.value))
                    spoken += s->text.size();
            }
        }
        for (const ResponseItem& item : stream.finish().items)
            spoken += std::get<ResponseItem::Sentence>(item.value).text.size();
        EXPECT_GT(spoken, 0);
        EXPECT_LE(spoken, reply.size());
    }
    EXPECT_LT(timer.elapsed(), 20000);
}
