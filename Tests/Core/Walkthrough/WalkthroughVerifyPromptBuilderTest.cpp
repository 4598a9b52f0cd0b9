#include "Core/Walkthrough/WalkthroughVerifyPromptBuilder.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

QList<WalkthroughStep> darkModeSteps()
{
    return {
        { 1, StepTarget { StepTarget::Known { 10, 20 } }, QStringLiteral("Appearance"), QStringLiteral("click appearance"),
            2 },
        { 2, StepTarget { StepTarget::Unknown {} }, std::nullopt, QStringLiteral("click dark"), std::nullopt },
    };
}

} // namespace

TEST(WalkthroughVerifyPromptBuilderTest, TheSystemPromptIsEightLinesOfPlainText)
{
    const QString prompt = WalkthroughVerifyPromptBuilder::systemPrompt();
    EXPECT_EQ(prompt.size(), 1389);
    const QStringList lines = prompt.split(u'\n');
    ASSERT_EQ(lines.size(), 8);
    EXPECT_TRUE(lines[1].isEmpty());
    EXPECT_TRUE(lines[4].endsWith(u"\"type your email, then say continue.\""));
    EXPECT_EQ(lines[7], u"never explain the tags. never repeat the full step list.");
}

TEST(WalkthroughVerifyPromptBuilderTest, MarksEachStepAgainstTheCurrentOneAndSaysWhereTheUserClicked)
{
    const QString clicked = WalkthroughVerifyPromptBuilder::userMessage(QStringLiteral("turn on dark mode"),
        darkModeSteps(), 2, WalkthroughClick { QPointF(512.7, 300.2), 1 }, { QStringLiteral("open system settings") });
    EXPECT_EQ(clicked,
        QStringLiteral("goal: turn on dark mode\n"
                       "steps:\n"
                       "[done] earlier: open system settings\n"
                       "[done] 1. click appearance\n"
                       "[current] 2. click dark\n"
                       "the user just clicked at 512,300 on screen 1."));

    const QString locating = WalkthroughVerifyPromptBuilder::userMessage(QStringLiteral("dark"), darkModeSteps(), 1,
        std::nullopt, {});
    EXPECT_EQ(locating,
        QStringLiteral("goal: dark\n"
                       "steps:\n"
                       "[current] 1. click appearance\n"
                       "[pending] 2. click dark\n"
                       "the user has not clicked yet; locate the current step's target in the screenshot."));
}
