#include "Core/Walkthrough/PausedWalkthrough.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

const QDateTime pausedAt(QDate(2025, 3, 7), QTime(9, 0), Qt::UTC);

QList<WalkthroughStep> threeSteps()
{
    QList<WalkthroughStep> steps;
    for (const char16_t* instruction : { u"open settings", u"click appearance", u"click dark" })
        steps.append({ int(steps.size()) + 1, StepTarget { StepTarget::Unknown {} }, std::nullopt,
            QString::fromUtf16(instruction), std::nullopt });
    return steps;
}

PausedWalkthrough at(int stepIndex, std::optional<QDateTime> plannedAt = std::nullopt)
{
    return PausedWalkthrough(QStringLiteral("dark mode"), threeSteps(), stepIndex, { QStringLiteral("open the menu") },
        QStringLiteral("T1"), std::nullopt, pausedAt, plannedAt);
}

} // namespace

TEST(PausedWalkthroughTest, SplitsTheInstructionsAtTheNextStep)
{
    const struct {
        int stepIndex;
        int heldIndex;
        QStringList done;
        QStringList remaining;
    } cases[] = {
        { -1, 0, { QStringLiteral("open the menu") },
            { QStringLiteral("open settings"), QStringLiteral("click appearance"), QStringLiteral("click dark") } },
        { 1, 1, { QStringLiteral("open the menu"), QStringLiteral("open settings") },
            { QStringLiteral("click appearance"), QStringLiteral("click dark") } },
        { 7, 3,
            { QStringLiteral("open the menu"), QStringLiteral("open settings"), QStringLiteral("click appearance"),
                QStringLiteral("click dark") },
            {} },
    };
    for (const auto& test : cases) {
        const PausedWalkthrough walkthrough = at(test.stepIndex);
        EXPECT_EQ(walkthrough.stepIndex, test.heldIndex);
        EXPECT_EQ(walkthrough.doneInstructions(), test.done) << test.stepIndex;
        EXPECT_EQ(walkthrough.remainingInstructions(), test.remaining) << test.stepIndex;
    }
}

TEST(PausedWalkthroughTest, LifetimeRunsFromThePauseAndTheFollowUpWindowFromThePlan)
{
    EXPECT_EQ(at(0).plannedAt, pausedAt);

    const PausedWalkthrough walkthrough = at(0, pausedAt.addSecs(-100));
    EXPECT_TRUE(walkthrough.isLive(pausedAt.addMSecs(899900)));
    EXPECT_FALSE(walkthrough.isLive(pausedAt.addSecs(900)));
    EXPECT_FALSE(walkthrough.needsNewTurn(pausedAt.addSecs(-100).addMSecs(839900)));
    EXPECT_TRUE(walkthrough.needsNewTurn(pausedAt.addSecs(740)));
}
