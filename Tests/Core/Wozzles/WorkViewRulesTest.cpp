#include "Core/Wozzles/WorkViewRules.h"

#include "Core/Support/ReferenceDate.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;

TEST(WorkViewRulesTest, TheFirstMatchingCaseSensitiveTestNamesTheSymbol)
{
    const struct {
        QString line;
        QString symbol;
    } cases[] = {
        { u"Running npm test"_s, u"terminal"_s },
        { u"Wrote notes.md"_s, u"doc"_s },
        { u"Edited a.txt"_s, u"doc"_s },
        { u"Deleted old.txt"_s, u"doc"_s },
        { u"Searched the web for prices"_s, u"globe"_s },
        { u"Waiting for another Velkin to finish…"_s, u"ellipsis"_s },
        { u"Waiting for another Velkin to finish… still"_s, u"text.bubble"_s },
        { u"Looking through Gmail"_s, u"square.grid.2x2"_s },
        { u"Looking in Calendar"_s, u"square.grid.2x2"_s },
        { u"Allowed: send email in Gmail"_s, u"square.grid.2x2"_s },
        { u"You said no to using your computer"_s, u"square.grid.2x2"_s },
        { u"Allowed to use your computer"_s, u"text.bubble"_s },
        { u"looking in Calendar"_s, u"text.bubble"_s },
        { u"Running"_s, u"text.bubble"_s },
        { QString(), u"text.bubble"_s },
    };
    for (const auto& test : cases)
        EXPECT_EQ(WorkViewRules::symbol(test.line), test.symbol) << qPrintable(test.line);
}

TEST(WorkViewRulesTest, TheDotPulsesEveryOnePointTwoSecondsFromTwoThousandOne)
{
    const auto at = [](double seconds) { return WorkViewRules::pulseOpacity(*ReferenceDate::date(seconds)); };
    EXPECT_DOUBLE_EQ(at(0), 1);
    EXPECT_NEAR(at(0.6), 0.35, 1e-9);
    EXPECT_NEAR(at(1.2 * 1000), 1, 1e-6);
    EXPECT_NEAR(at(0.3), 0.35 + 0.65 * std::cos(0.25 * 3.141592653589793), 1e-9);
    // Before 2001 too, the same cycle.
    EXPECT_NEAR(at(-0.6), 0.35, 1e-9);
}

} // namespace
} // namespace velkin
