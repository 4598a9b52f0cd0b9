#include "Core/Routines/RoutineCopy.h"

#include <gtest/gtest.h>

using namespace velkin;

TEST(RoutineCopyTest, TextsAsTheyStand)
{
    const QString title = QStringLiteral("Daily briefing");
    const struct {
        QString actual;
        QString expected;
    } cases[] = {
        { RoutineCopy::created(title, QStringLiteral("Every day at 8:00 AM")),
            QStringLiteral("↻ New routine · Daily briefing · Every day at 8:00 AM") },
        { RoutineCopy::pausedAfterFailures(title), QStringLiteral("↻ Daily briefing paused after 3 failed runs.") },
        { RoutineCopy::made(title, QStringLiteral("Every day at 9:00 AM"), QStringLiteral("tomorrow at 9:00 AM")),
            QStringLiteral("Made 'Daily briefing': every day at 9:00 AM. First run tomorrow at 9:00 AM.") },
        { RoutineCopy::made(title, QStringLiteral("Mon, Wed and Fri at 9:00 AM"), QStringLiteral("in 5 minutes")),
            QStringLiteral("Made 'Daily briefing': Mon, Wed and Fri at 9:00 AM. First run in 5 minutes.") },
        { RoutineCopy::changedReply(title, QStringLiteral("Every hour"), std::nullopt),
            QStringLiteral("Changed 'Daily briefing': every hour.") },
        { RoutineCopy::changedReply(title, QStringLiteral("Every hour"), QStringLiteral("in 1 minute")),
            QStringLiteral("Changed 'Daily briefing': every hour. Next run in 1 minute.") },
        { RoutineCopy::tooMany(),
            QStringLiteral("The user already has 20 routines; ask them to delete one first.") },
        { RoutineCopy::tooManyForWozzle(QStringLiteral("Scout")),
            QStringLiteral("Scout already has 5 routines; delete one first.") },
        { RoutineCopy::empty(QStringLiteral("Scout")),
            QStringLiteral("No routines yet. Ask Scout to repeat something, like “do this every morning at 8”.") },
        { RoutineCopy::deleteQuestion(title), QStringLiteral("Delete ‘Daily briefing’?") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(RoutineCopyTest, PrefaceEndsWithABlankLine)
{
    const QString prompt = RoutineCopy::preface(QStringLiteral("Inbox")) + QStringLiteral("Sum up the inbox.");
    const QStringList lines = prompt.split(u'\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0],
        QStringLiteral("(This is your routine 'Inbox', running on schedule. Do the task and report what you found; "
                       "don't ask questions, nobody is waiting.)"));
    EXPECT_TRUE(lines[1].isEmpty());
    EXPECT_EQ(lines[2], QStringLiteral("Sum up the inbox."));
}
