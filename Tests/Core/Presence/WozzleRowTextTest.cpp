#include "Core/Presence/WozzleRowText.h"

#include "Core/Wozzles/WozzleChatFixture.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using State = WozzleWork::State;

TEST(WozzleRowTextTest, PlainChatsShowTheirLastMessageCollapsed)
{
    EXPECT_EQ(WozzleRowText::preview(fixture::plainChat()), QString());
    EXPECT_EQ(WozzleRowText::preview(fixture::plainChat({ fixture::userMessage(QStringLiteral("a")),
                  fixture::assistantMessage(QStringLiteral("  Sure,\n\n here\tit is ")) })),
        QStringLiteral("Sure, here it is"));
    EXPECT_EQ(WozzleRowText::preview(
                  fixture::plainChat({ fixture::userMessage(QStringLiteral("a")), fixture::assistantMessage(QString()) })),
        QString());
}

TEST(WozzleRowTextTest, AgentChatsDescribeTheirLatestRun)
{
    const auto done = fixture::runMessage(State::Done, QStringLiteral("Built\nthe site."));
    const struct {
        const char* name;
        QList<ConversationMessage> messages;
        const char* preview;
    } cases[] = {
        { "no run: the job", {}, "Finds things." },
        { "working, even after a success", { done, fixture::runMessage(State::Working) }, "Working…" },
        { "waiting", { fixture::runMessage(State::Waiting) }, "Working…" },
        { "the newest run failed: the last success", { done, fixture::runMessage(State::Failed, QStringLiteral("Oops")) },
            "Built the site." },
        { "a later plain message does not hide the run",
            { fixture::runMessage(State::Working), fixture::userMessage(QStringLiteral("hi")) }, "Working…" },
        { "no success at all: the job", { fixture::runMessage(State::Stopped, QStringLiteral("Stopped.")) }, "Finds things." },
    };
    for (const auto& c : cases) {
        const Chat chat
            = fixture::agentChat(c.messages, fixture::profile(QStringLiteral("Scout"), QStringLiteral(" Finds\nthings. ")));
        EXPECT_EQ(WozzleRowText::preview(chat), QString::fromUtf8(c.preview)) << c.name;
    }
}

} // namespace
} // namespace velkin
