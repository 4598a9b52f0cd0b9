#include "Core/Wozzles/CodexTranscript.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using E = CodexEvent;

const QString folder = QStringLiteral("/agents/scout");

// Tool lines that show which call they came from.
CodexTranscript transcript()
{
    return CodexTranscript(folder,
        { [](const QString& tool, const CodexToolArguments& arguments) {
             return QStringLiteral("Computer ") + tool + u' ' + arguments.value(QStringLiteral("app"));
         },
            [](const QString& tool, const CodexToolArguments&) { return QStringLiteral("Apps ") + tool; } });
}

E message(const char* text)
{
    return { E::AgentMessage { QString::fromUtf8(text) } };
}

TEST(CodexTranscriptTest, KeepsTheNewestMessagePendingAndEarlierOnesAsFirstLines)
{
    CodexTranscript t = transcript();
    EXPECT_FALSE(t.consume({ E::ThreadStarted { QStringLiteral("th_9") } }));
    EXPECT_FALSE(t.consume({ E::TurnStarted {} }));
    EXPECT_FALSE(t.consume(message("Looking around.\nMore detail")));
    EXPECT_TRUE(t.consume(message("\n\n  Found three.  \nMore")));
    EXPECT_TRUE(t.consume(message("All done.\n[FILE: a.html]")));
    EXPECT_FALSE(t.consume({ E::TurnCompleted {} }));
    EXPECT_EQ(t.lines(), QStringList({ QStringLiteral("Looking around."), QStringLiteral("Found three.") }));
    EXPECT_EQ(t.lastMessage(), QStringLiteral("All done.\n[FILE: a.html]"));
    EXPECT_EQ(t.threadID(), QStringLiteral("th_9"));
    EXPECT_TRUE(t.sawTurnStart());
    EXPECT_EQ(t.ending(), CodexTranscript::Ending(CodexTranscript::Completed {}));
}

TEST(CodexTranscriptTest, AFailedTurnMovesThePendingMessageIntoTheLines)
{
    CodexTranscript t = transcript();
    t.consume(message("   \nnot this"));
    EXPECT_TRUE(t.consume({ E::TurnFailed { QString() } }));
    // A first line of blanks alone becomes an empty line.
    EXPECT_EQ(t.lines(), QStringList({ QString() }));
    EXPECT_FALSE(t.lastMessage());
    EXPECT_EQ(t.ending(), CodexTranscript::Ending(CodexTranscript::Failed { QString() }));
    EXPECT_FALSE(t.consume({ E::TurnFailed { QStringLiteral("again") } }));
}

TEST(CodexTranscriptTest, WorkEventsFlushTheMessageOnlyWhenTheyHaveLines)
{
    CodexTranscript t = transcript();
    t.consume(message("Plan"));
    EXPECT_FALSE(t.consume({ E::FileChanged {} }));
    EXPECT_FALSE(t.consume({ E::Other {} }));
    EXPECT_EQ(t.lastMessage(), QStringLiteral("Plan"));
    EXPECT_TRUE(t.consume({ E::CommandStarted { QStringLiteral("bash -lc \"npm test\"") } }));
    EXPECT_TRUE(t.consume({ E::CommandStarted { QStringLiteral("bash -lc \"npm test\"") } }));
    EXPECT_TRUE(t.consume({ E::FileChanged { { { folder + QStringLiteral("/out/a.html"), QStringLiteral("add") },
        { QStringLiteral("/elsewhere/b.md"), QStringLiteral("delete") } } } }));
    EXPECT_TRUE(t.consume({ E::WebSearch { QString() } }));
    EXPECT_TRUE(t.consume({ E::ToolCall { QStringLiteral("create_routine") } }));
    EXPECT_EQ(t.lines(),
        QStringList({ QStringLiteral("Plan"), QStringLiteral("Running npm test"), QStringLiteral("Running npm test"),
            QStringLiteral("Wrote out/a.html"), QStringLiteral("Deleted b.md"), QStringLiteral("Searched the web"),
            QStringLiteral("Used create_routine") }));
}

TEST(CodexTranscriptTest, AToolCallLineIsNeverAppendedTwiceInARow)
{
    CodexTranscript t = transcript();
    const E click { E::ComputerCall { QStringLiteral("click"), { { QStringLiteral("app"), QStringLiteral("Safari") } } } };
    EXPECT_TRUE(t.consume(click));
    EXPECT_FALSE(t.consume(click));
    // A pending message still counts as a change, even when the line repeats.
    t.consume(message("Next"));
    EXPECT_TRUE(t.consume(click));
    EXPECT_TRUE(t.consume({ E::AppCall { QStringLiteral("run_app_action"), {} } }));
    EXPECT_FALSE(t.consume({ E::AppCall { QStringLiteral("run_app_action"), {} } }));
    EXPECT_EQ(t.lines(),
        QStringList({ QStringLiteral("Computer click Safari"), QStringLiteral("Next"), QStringLiteral("Computer click Safari"),
            QStringLiteral("Apps run_app_action") }));
}

} // namespace
} // namespace velkin
