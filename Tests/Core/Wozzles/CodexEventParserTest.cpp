#include "Core/Wozzles/CodexEventParser.h"

#include "CodexEventFixture.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(CodexEventParserTest, ReadsEveryLineOfTheFixture)
{
    const QList<QByteArray> lines = fixture::codexEventLines();
    const QList<std::optional<CodexEvent>> expected = fixture::codexEventsByLine();
    ASSERT_EQ(lines.size(), expected.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(CodexEventParser::parse(lines[i]), expected[i]) << "line " << i + 1 << ": " << lines[i].toStdString();
}

// A valid agent message padded to exactly `bytes` bytes of UTF-8.
QByteArray messageLine(qsizetype bytes, QByteArrayView filler)
{
    const QByteArray head = R"({"type":"item.completed","item":{"type":"agent_message","text":")";
    const QByteArray tail = R"("}})";
    QByteArray text;
    while (head.size() + text.size() + filler.size() + tail.size() <= bytes)
        text += filler;
    text += QByteArray(bytes - head.size() - text.size() - tail.size(), 'x');
    return head + text + tail;
}

TEST(CodexEventParserTest, ReadsLinesUpToOneMebibyteOfUtf8)
{
    for (const QByteArrayView filler : { QByteArrayView("x"), QByteArrayView("\xC3\xA9") }) {
        const QByteArray longest = messageLine(CodexEventParser::maximumLineBytes, filler);
        ASSERT_EQ(longest.size(), 1048576);
        const auto event = CodexEventParser::parse(longest);
        ASSERT_TRUE(event);
        EXPECT_TRUE(std::holds_alternative<CodexEvent::AgentMessage>(event->value));
        EXPECT_FALSE(CodexEventParser::parse(messageLine(CodexEventParser::maximumLineBytes + 1, filler)));
    }
}

TEST(CodexEventParserTest, SurvivesDeepNestingAndBadUtf8)
{
    EXPECT_FALSE(CodexEventParser::parse(QByteArray(100000, '[') + QByteArray(100000, ']')));
    EXPECT_FALSE(CodexEventParser::parse(R"({"type":"turn.started","x":")" + QByteArray("\xFF\xFE") + R"("})"));
}

} // namespace
} // namespace velkin
