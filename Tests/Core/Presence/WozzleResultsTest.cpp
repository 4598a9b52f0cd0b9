#include "Core/Presence/WozzleResults.h"

#include "Core/Wozzles/WozzleChatFixture.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using State = WozzleWork::State;

TEST(WozzleResultsTest, ListsDoneRunsNewestFirstWithTiesInMessageOrder)
{
    WozzleWork first = fixture::work(State::Done, 0);
    first.finishedAt = fixture::at(500);
    first.files = { WozzleFile(QStringLiteral("a.html")), WozzleFile(QStringLiteral("b.pdf")) };
    WozzleWork tied = fixture::work(State::Done, 100);
    tied.finishedAt = fixture::at(500);
    tied.routineID = QUuid::createUuid();
    WozzleWork unfinishedTime = fixture::work(State::Done, 200);
    unfinishedTime.finishedAt.reset();
    const Chat chat = fixture::agentChat({
        fixture::runMessage(first, QStringLiteral("Built the site. It has three pages."), 0),
        fixture::runMessage(State::Failed, QStringLiteral("Something went wrong. Try again."), 50),
        fixture::runMessage(tied, QStringLiteral("Checked v2.1 again"), 100),
        fixture::userMessage(QStringLiteral("thanks"), 150),
        fixture::runMessage(State::Stopped, QStringLiteral("Stopped."), 160),
        // No finish time: its message's time, 700 s, counts.
        fixture::runMessage(unfinishedTime, QStringLiteral("Late!"), 700),
        fixture::runMessage(State::Working, QString(), 800),
    });
    const QList<WozzleResultItem> items = WozzleResults::items(chat);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0], (WozzleResultItem { chat.messages[5].id, QStringLiteral("Late!"), fixture::at(700), false, 0 }));
    EXPECT_EQ(
        items[1], (WozzleResultItem { chat.messages[0].id, QStringLiteral("Built the site."), fixture::at(500), false, 2 }));
    EXPECT_EQ(
        items[2], (WozzleResultItem { chat.messages[2].id, QStringLiteral("Checked v2.1 again"), fixture::at(500), true, 0 }));
}

} // namespace
} // namespace velkin
