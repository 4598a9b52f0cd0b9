#include "Core/VoiceTurn/RunnerCopy.h"

#include <gtest/gtest.h>

using namespace velkin;

TEST(RunnerCopyTest, StuckLinesCloseTheReasonWithTheirOwnFullStop)
{
    const struct {
        std::optional<QString> app;
        QString reason;
        QString acting;
        QString apps;
    } cases[] = {
        { QStringLiteral("Slack"), QStringLiteral("Can't find that thread!!."),
            QStringLiteral("I got stuck in Slack: Can't find that thread."),
            QStringLiteral("I couldn't do that in Slack: Can't find that thread.") },
        { std::nullopt, QStringLiteral(" \n the window is gone \t"), QStringLiteral("I got stuck: the window is gone."),
            QStringLiteral("I couldn't do that: the window is gone.") },
        // An empty app name counts as none.
        { QString(), QStringLiteral("late"), QStringLiteral("I got stuck: late."),
            QStringLiteral("I couldn't do that: late.") },
        // A blank between the marks stops the removal.
        { QStringLiteral("Mail"), QStringLiteral("wait. !"), QStringLiteral("I got stuck in Mail: wait. ."),
            QStringLiteral("I couldn't do that in Mail: wait. .") },
        { std::nullopt, QStringLiteral(".!."), QStringLiteral("I got stuck: ."),
            QStringLiteral("I couldn't do that: .") },
    };
    for (const auto& example : cases) {
        EXPECT_EQ(RunnerCopy::actingStuckLine(example.app, example.reason), example.acting) << example.reason.toStdString();
        EXPECT_EQ(RunnerCopy::appsStuckLine(example.app, example.reason), example.apps) << example.reason.toStdString();
    }
}
