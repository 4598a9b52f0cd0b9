#include "Connectors/SSEParser.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

QList<SSEEvent> parseWhole(const QByteArray& body, qsizetype pieceSize = 0)
{
    SSEParser parser;
    QList<SSEEvent> events;
    if (pieceSize <= 0) {
        events += parser.feed(body);
    } else {
        for (qsizetype start = 0; start < body.size(); start += pieceSize)
            events += parser.feed(body.mid(start, pieceSize));
    }
    if (auto last = parser.finish())
        events.append(*last);
    return events;
}

SSEEvent data(const char* text, std::optional<QString> event = {}, std::optional<QString> id = {})
{
    return SSEEvent { .event = std::move(event), .data = QString::fromUtf8(text), .id = std::move(id) };
}

struct StreamCase {
    const char* name;
    QByteArray body;
    QList<SSEEvent> events;
};

TEST(SSEParserTest, ParsesStreamsWhateverThePieceSize)
{
    const std::vector<StreamCase> cases = {
        { "one event", "data: hello\n\n", { data("hello") } },
        { "carriage return before line feed", "data: a\r\n\r\ndata: b\r\n\r\n", { data("a"), data("b") } },
        { "lone carriage return stays in the value", "data: a\rb\n\n", { data("a\rb") } },
        { "only one space is dropped", "data:  two\n\n", { data(" two") } },
        { "no space after the colon", "data:x\n\n", { data("x") } },
        { "field name alone is an empty data line", "data\n\n", { data("") } },
        { "blank lines without data yield nothing", "\n\n\n", {} },
        { "two data lines join with a line feed", "data: a\ndata: b\n\n", { data("a\nb") } },
        { "event name is cleared after dispatch", "event: x\n\nevent: y\ndata: 1\n\ndata: 2\n\n",
          { data("1", QStringLiteral("y")), data("2") } },
        { "id is kept across events", "id: 7\ndata: a\n\ndata: b\n\n",
          { data("a", {}, QStringLiteral("7")), data("b", {}, QStringLiteral("7")) } },
        { "empty id sets the empty text", "id: 7\nid\ndata: a\n\n", { data("a", {}, QString()) } },
        { "comments, retry and unknown fields change nothing", ": hi\nretry: 10\nDATA: no\nfoo: bar\ndata: a\n\n", { data("a") } },
        { "last line without line feed comes from finish", "data: a\r", { data("a\r") } },
        { "data line without blank line comes from finish", "data: a\n", { data("a") } },
        { "multi-byte characters survive any split", "data: \xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80\n\n",
          { data("\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80") } },
    };
    for (const auto& test : cases) {
        for (const qsizetype pieceSize : { 0, 1, 2, 3 })
            EXPECT_EQ(parseWhole(test.body, pieceSize), test.events) << test.name << ", pieces of " << pieceSize;
    }
}

TEST(SSEParserTest, YieldsTheEventOnThePieceHoldingTheBlankLine)
{
    SSEParser parser;
    EXPECT_TRUE(parser.feed("data: x\n").isEmpty());
    EXPECT_TRUE(parser.feed("\r").isEmpty());
    EXPECT_EQ(parser.feed("\n"), QList<SSEEvent> { data("x") });
    EXPECT_FALSE(parser.finish().has_value());
}

TEST(SSEParserTest, DropsLinesAndEventsBeyondItsLimit)
{
    SSEParser parser(16);
    // An over-long line is skipped to its line feed, whatever the pieces.
    EXPECT_TRUE(parser.feed("data: 0123456789").isEmpty());
    EXPECT_TRUE(parser.feed("0123456789\n\n").isEmpty());
    // An event whose data lines outgrow the limit together is dropped too.
    EXPECT_TRUE(parser.feed("data: 012345\ndata: 012345\ndata: 012345\n\n").isEmpty());
    // The parser goes on with what follows.
    EXPECT_EQ(parser.feed("data: ok\n\n"), QList<SSEEvent> { data("ok") });
}

} // namespace
} // namespace velkin
