/*
 * Checks how many seconds each listed dock change lasts, which reduced motion turns into zero, and
 * how large the card is at a given progress.
 */
#include "Core/Presence/DockMotion.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using Change = DockMotion::Change;

TEST(DockMotionTest, EachChangeRunsItsLengthAndNoneWithReducedMotion)
{
    const struct {
        Change change;
        double seconds;
    } cases[] = {
        { Change::Arrival, 0.15 },
        { Change::Faces, 0.3 },
        { Change::Collapse, 0.25 },
        { Change::Card, 0.25 },
        { Change::Wave, 0.08 },
    };
    for (const auto& test : cases) {
        EXPECT_EQ(DockMotion::seconds(test.change, false), test.seconds) << int(test.change);
        EXPECT_EQ(DockMotion::seconds(test.change, true), 0) << int(test.change);
    }
}

TEST(DockMotionTest, TheCardGrowsFromAlmostItsSize)
{
    // The scale grows evenly from 0.96 to 1: halfway it is 0.96 + 0.04 * 0.5 = 0.98.
    EXPECT_DOUBLE_EQ(DockMotion::cardScale(0), 0.96);
    EXPECT_DOUBLE_EQ(DockMotion::cardScale(0.5), 0.98);
    EXPECT_DOUBLE_EQ(DockMotion::cardScale(1), 1);
}

} // namespace
} // namespace velkin
