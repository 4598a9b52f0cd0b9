/*
 * Checks the interview's decisions at their limits: what kind of answer came in, whether a press
 * lasted long enough, and when the interview wraps up or gives up.
 */
#include "Core/Tour/InterviewRules.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using InterviewRules::Answer;

TEST(InterviewRulesTest, WhatAnAnswerAsksFor)
{
    // No answer at all and a blank one are different kinds, so the case holds an optional rather
    // than a plain string.
    const struct {
        std::optional<QString> answer;
        Answer kind;
    } cases[] = {
        { std::nullopt, Answer::Missing },
        { QString(), Answer::Empty },
        { QStringLiteral(" \n\t "), Answer::Empty },
        { QStringLiteral("  can we skip this?\n"), Answer::Skip },
        { QStringLiteral("I skip breakfast most days"), Answer::Reply },
        { QStringLiteral("I run a bakery"), Answer::Reply },
    };
    for (const auto& c : cases)
        EXPECT_EQ(InterviewRules::classify(c.answer), c.kind) << c.answer.value_or(QStringLiteral("(none)")).toStdString();
}

TEST(InterviewRulesTest, HoldsRepliesAndFailures)
{
    const QDateTime pressed(QDate(2025, 3, 7), QTime(9, 0), Qt::UTC);
    // The limit is in seconds and inclusive: 200 ms fails against 0.3, exactly 300 ms passes.
    EXPECT_FALSE(InterviewRules::isHeldLongEnough(pressed, pressed.addMSecs(200), 0.3));
    EXPECT_TRUE(InterviewRules::isHeldLongEnough(pressed, pressed.addMSecs(300), 0.3));
    EXPECT_TRUE(InterviewRules::isHeldLongEnough(std::nullopt, pressed, 0.3)) << "no press on record";

    // A count of four is enough by itself; a done reply ends it at one.
    EXPECT_FALSE(InterviewRules::wrapsUpAfter({ QStringLiteral("Nice."), false }, 3));
    EXPECT_TRUE(InterviewRules::wrapsUpAfter({ QStringLiteral("Nice."), false }, 4));
    EXPECT_TRUE(InterviewRules::wrapsUpAfter({ QString(), true }, 1));

    EXPECT_FALSE(InterviewRules::givesUpAfter(1));
    EXPECT_TRUE(InterviewRules::givesUpAfter(2));
}

} // namespace
} // namespace velkin
