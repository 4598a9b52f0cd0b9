/*
 * Feeds byte streams to the server-sent events parser and checks which payloads come out, and by
 * which call. A parser carries undecoded bytes and unfinished text from one call to the next, so a
 * stream needs a parser of its own. The table of streams goes through a helper that cuts them into
 * equal pieces; the other stream tests place the cuts by hand and also look at what is held
 * between calls.
 */
#include "Providers/ServerSentEventsParser.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

// Collects the payloads of all calls in order from a single parser. The size must be above zero or
// the loop would not advance; the last piece may be shorter, so 13 bytes in fives are fed as 5, 5
// and 3. Nothing is flushed at the end, so an event without its blank line gives no payload.
QStringList feedInChunks(const QByteArray& bytes, qsizetype chunkSize)
{
    ServerSentEventsParser parser;
    QStringList payloads;
    for (qsizetype at = 0; at < bytes.size(); at += chunkSize)
        payloads += parser.feed(bytes.mid(at, chunkSize));
    return payloads;
}

TEST(ServerSentEventsParserTest, StreamTextGivesTheExpectedPayloads)
{
    struct Case {
        const char* name;
        QByteArray stream;
        QStringList payloads;
    };
    // An event with an empty data line gives one empty payload, while an event without a data line
    // gives none. In the U+FEFF case the middle line is the mark alone, which is no known field
    // and adds nothing. The literal of the invalid byte is cut in two because the hex escape would
    // otherwise take in the b that follows.
    const Case cases[] = {
        { "plain", "data: hello\n\n", { QStringLiteral("hello") } },
        { "two data lines", "data: a\ndata: b\n\n", { QStringLiteral("a\nb") } },
        { "no space", "data:x\n\n", { QStringLiteral("x") } },
        { "second space stays", "data:  x\n\n", { QStringLiteral(" x") } },
        { "crlf", "data: a\r\n\r\n", { QStringLiteral("a") } },
        { "lone cr ends nothing", "data: a\r\r", {} },
        { "comment", ": keep-alive\n\n", {} },
        { "other field", "event: ping\n\n", {} },
        { "empty data", "data:\n\n", { QString() } },
        { "case-sensitive field", "Data: x\n\n", {} },
        { "extra blank line", "data: a\n\n\ndata: b\n\n", { QStringLiteral("a"), QStringLiteral("b") } },
        { "other lines ignored", "id: 7\ndata: a\nretry: 5\n\n", { QStringLiteral("a") } },
        // Split at every size, so some piece starts with the mark's bytes.
        { "leading U+FEFF kept", "data: \xEF\xBB\xBFhi\n\n\xEF\xBB\xBF\n\ndata:\xEF\xBB\xBF\n\n",
            { QChar(0xFEFF) + QStringLiteral("hi"), QString(QChar(0xFEFF)) } },
        { "invalid byte", "data: a\xFF" "b\n\n", { QStringLiteral("a\uFFFDb") } },
        { "no blank line at the end", "data: last", {} },
        { "unclosed event after a closed one", "data: a\n\ndata: b\n", { QStringLiteral("a") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every chunking of the same bytes yields the same events.
        for (qsizetype size = 1; size <= c.stream.size(); ++size)
            EXPECT_EQ(feedInChunks(c.stream, size), c.payloads) << "chunk size " << size;
    }
}

TEST(ServerSentEventsParserTest, EventIsDeliveredByTheCallThatBringsTheBlankLine)
{
    ServerSentEventsParser parser;
    const QByteArray stream = "data: hello\n\n";
    // The bound leaves out the last byte: 12 of the 13 bytes go in one by one, and none of those
    // calls may deliver.
    for (qsizetype at = 0; at + 1 < stream.size(); ++at)
        EXPECT_TRUE(parser.feed(stream.mid(at, 1)).isEmpty());
    EXPECT_EQ(parser.feed("\n"), QStringList { QStringLiteral("hello") });
}

TEST(ServerSentEventsParserTest, CarriageReturnAndLineFeedSplitAcrossCallsAreJoined)
{
    ServerSentEventsParser parser;
    EXPECT_TRUE(parser.feed("data: a\r").isEmpty());
    // This line feed completes the first line's ending, and the carriage return begins the blank
    // line's, so the event is still open until the next call.
    EXPECT_TRUE(parser.feed("\n\r").isEmpty());
    EXPECT_EQ(parser.feed("\n"), QStringList { QStringLiteral("a") });
}

TEST(ServerSentEventsParserTest, MultiByteCharactersSplitAtEveryPositionDecodeWhole)
{
    // Two, three and four byte characters, each split at every byte boundary.
    const QString text = QStringLiteral("\u00E9\u20AC") + QString::fromUcs4(U"\U0001F600");
    const QByteArray stream = "data: " + text.toUtf8() + "\n\n";
    const QByteArray prefix = "data: ";
    // The stream has 6 + 9 + 2 = 17 bytes, so the split runs from 1 to 16 and neither half is
    // empty.
    for (qsizetype split = 1; split < stream.size(); ++split) {
        ServerSentEventsParser parser;
        QStringList payloads = parser.feed(stream.left(split));
        payloads += parser.feed(stream.mid(split));
        EXPECT_EQ(payloads, QStringList { text }) << "split at " << split;
    }
}

TEST(ServerSentEventsParserTest, EmojiSplitOneAndThreeComesFromTheSecondCall)
{
    const QByteArray emoji = QString::fromUcs4(U"\U0001F600").toUtf8();
    ServerSentEventsParser parser;
    EXPECT_TRUE(parser.feed("data: " + emoji.left(1)).isEmpty());
    // The lead byte waits as raw bytes. Decoded at once, it would become U+FFFD and the character
    // would be lost.
    EXPECT_EQ(parser.unfinished(), emoji.left(1));
    EXPECT_TRUE(parser.feed(emoji.mid(1)).isEmpty());
    EXPECT_EQ(parser.buffer(), QStringLiteral("data: ") + QString::fromUcs4(U"\U0001F600"));
    EXPECT_TRUE(parser.unfinished().isEmpty());
}

TEST(ServerSentEventsParserTest, UnfinishedTailKeepsOnlyAnIncompleteCharacter)
{
    struct Case {
        QByteArray bytes;
        QByteArray tail;
    };
    // Only bytes that a later call could complete are held: C3 lacks one byte, E2 82 one and F0 9F
    // 98 one. F8 starts no valid UTF-8 character, so holding it would wait for an ending that
    // cannot come.
    const Case cases[] = {
        { "", "" },
        { "abc", "" },
        { "a\xC3", "\xC3" },
        { "a\xC3\xA9", "" },
        { "\xE2\x82", "\xE2\x82" },
        { "\xE2\x82\xAC", "" },
        { "x\xF0\x9F\x98", "\xF0\x9F\x98" },
        { "\xF0\x9F\x98\x80", "" },
        { "\x80\x80\x80", "" }, // only continuation bytes: nothing to hold
        { "a\xFF", "" }, // not a lead byte: decoded as U+FFFD instead
        { "\xF8\x80", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ServerSentEventsParser::unfinishedTail(c.bytes), c.tail) << c.bytes.toHex().constData();
}

TEST(ServerSentEventsParserTest, LongStreamOfEventsKeepsTheBufferSmall)
{
    ServerSentEventsParser parser;
    const QByteArray event = "data: {\"delta\":\"word \"}\n\n";
    qsizetype delivered = 0;
    for (int index = 0; index < 100000; ++index) {
        // Fed with a chunk boundary inside each event, as the network would.
        delivered += parser.feed(event.left(9)).size();
        delivered += parser.feed(event.mid(9)).size();
        // The check is fatal so that a growing buffer stops the test at once instead of failing in
        // each later round.
        ASSERT_LE(parser.buffer().size(), event.size());
    }
    EXPECT_EQ(delivered, 100000);
}

} // namespace
} // namespace velkin
