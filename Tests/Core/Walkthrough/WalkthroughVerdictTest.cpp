#include "Core/Walkthrough/WalkthroughVerdict.h"

#include <gtest/gtest.h>

using namespace velkin;

TEST(WalkthroughVerdictTest, ReadsTheVerdictTheFreshStepsAndTheSentence)
{
    const struct {
        const char* name;
        QString reply;
        bool done;
        bool manual;
        qsizetype freshSteps;
        std::optional<QString> sentence;
    } cases[] = {
        { "done with coordinates for the next step",
            QStringLiteral("nice.\n[VERIFY:done]\n[STEP:2:40,50:Dark:click dark:screen2]"), true, false, 1,
            QStringLiteral("nice.") },
        { "the verdict is read without regard to case", QStringLiteral("[VERIFY:DONE]"), true, false, 0,
            std::nullopt },
        { "not done", QStringLiteral("[VERIFY:not_done]"), false, false, 0, std::nullopt },
        { "no verify tag counts as not done", QStringLiteral("hmm, let me look again."), false, false, 0,
            QStringLiteral("hmm, let me look again.") },
        { "manual outweighs done",
            QStringLiteral("type your email, then say continue.\n[VERIFY:done]\n[VERIFY:manual]"), true, true, 0,
            QStringLiteral("type your email, then say continue.") },
        { "the first verify tag decides", QStringLiteral("[VERIFY:not_done]\n[VERIFY:done]"), false, false, 0,
            std::nullopt },
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        const auto verdict = WalkthroughVerdict::read(example.reply);
        EXPECT_EQ(verdict.done, example.done);
        EXPECT_EQ(verdict.manual, example.manual);
        EXPECT_EQ(verdict.freshSteps.size(), example.freshSteps);
        EXPECT_EQ(verdict.sentence, example.sentence);
    }
}

TEST(WalkthroughVerdictTest, FreshCoordinatesReplaceTheTargetAndScreenAndKeepAnUnsaidLabel)
{
    QList<WalkthroughStep> steps {
        { 1, StepTarget { StepTarget::Known { 1, 1 } }, QStringLiteral("Menu"), QStringLiteral("open the menu"), 2 },
        { 2, StepTarget { StepTarget::Unknown {} }, QStringLiteral("Dark"), QStringLiteral("click dark"), std::nullopt },
    };
    const auto verdict = WalkthroughVerdict::read(
        QStringLiteral("[VERIFY:not_done]\n[STEP:1:30,40::tap it instead]\n[STEP:2:5,6:Night:x:screen3]\n"
                       "[STEP:7:1,1:Gone:not in the plan]"));

    verdict.applyTo(steps);

    EXPECT_EQ(steps[0],
        (WalkthroughStep { 1, StepTarget { StepTarget::Known { 30, 40 } }, QStringLiteral("Menu"),
            QStringLiteral("open the menu"), std::nullopt }));
    EXPECT_EQ(steps[1],
        (WalkthroughStep { 2, StepTarget { StepTarget::Known { 5, 6 } }, QStringLiteral("Night"),
            QStringLiteral("click dark"), 3 }));
}
