#include "Core/Walkthrough/WalkthroughPlanBuilder.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

ResponseTag step(int number, const QString& instruction, StepTarget target = { StepTarget::Known { 10, 20 } })
{
    return { ResponseTag::Step { number, target, std::nullopt, instruction, std::nullopt } };
}

QStringList instructions(const WalkthroughPlan& plan)
{
    QStringList result;
    for (const auto& planned : plan.steps)
        result.append(QString::number(planned.number) + u' ' + planned.instruction);
    return result;
}

} // namespace

TEST(WalkthroughPlanBuilderTest, NoStepTagGivesNoPlan)
{
    const ResponseParseResult reply { QStringLiteral("Sure."),
        { ResponseTag { ResponseTag::Point { 1, 2, std::nullopt, std::nullopt } } } };
    EXPECT_EQ(WalkthroughPlanBuilder::plan(reply), std::nullopt);
}

TEST(WalkthroughPlanBuilderTest, SortsStablyAndRenumbers)
{
    const ResponseParseResult reply { QStringLiteral("Here's how."),
        { step(2, QStringLiteral("b")), step(5, QStringLiteral("c"), { StepTarget::Unknown {} }),
            step(2, QStringLiteral("b2")), step(1, QStringLiteral("a")) } };

    const auto plan = WalkthroughPlanBuilder::plan(reply);

    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->intro, QStringLiteral("Here's how."));
    EXPECT_EQ(instructions(*plan),
        (QStringList { QStringLiteral("1 a"), QStringLiteral("2 b"), QStringLiteral("3 b2"), QStringLiteral("4 c") }));
    EXPECT_EQ(plan->steps.last().target, StepTarget { StepTarget::Unknown {} });
}

TEST(WalkthroughPlanBuilderTest, KeepsTheFifteenLowestNumberedSteps)
{
    ResponseParseResult reply;
    for (int number = 20; number >= 1; --number)
        reply.tags.append(step(number, QString::number(number)));

    const auto plan = WalkthroughPlanBuilder::plan(reply);

    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->steps.size(), WalkthroughPlan::maximumSteps);
    EXPECT_EQ(plan->steps.last().instruction, QStringLiteral("15"));
    EXPECT_EQ(plan->steps.last().number, 15);
}
