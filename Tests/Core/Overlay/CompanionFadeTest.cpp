/*
 * Checks the companion's opacity as a function of the wanted visibility, an optional fade start,
 * the opacity at that start and the current time.
 */
#include "Core/Overlay/CompanionFade.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(CompanionFadeTest, FadesFromWhereItWasAndJumpsWithoutAFade)
{
    const QDateTime start(QDate(2025, 3, 7), QTime(9, 0), Qt::UTC);
    EXPECT_DOUBLE_EQ(CompanionFade::opacity(true, std::nullopt, 0, start), 1);
    EXPECT_DOUBLE_EQ(CompanionFade::opacity(false, std::nullopt, 1, start), 0);
    EXPECT_DOUBLE_EQ(CompanionFade::opacity(true, start, 0, start), 0);
    EXPECT_DOUBLE_EQ(CompanionFade::opacity(true, start, 0, start.addMSecs(150)), 0.5);
    EXPECT_DOUBLE_EQ(CompanionFade::opacity(false, start, 0.5, start.addMSecs(300)), 0);
    // Half of the 300 ms has passed, so half of the starting 0.5 is left; a reversed fade
    // therefore does not jump.
    EXPECT_DOUBLE_EQ(CompanionFade::opacity(false, start, 0.5, start.addMSecs(150)), 0.25);
    EXPECT_EQ(CompanionFade::end(start), start.addMSecs(300));
}

} // namespace
} // namespace velkin
