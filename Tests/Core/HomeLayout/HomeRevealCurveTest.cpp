/*
 * Follows the home window's size through opening and closing at chosen times. One opening pauses
 * at a small panel before growing to the full body, and its closing starts from whatever size that
 * opening had reached; the direct pair runs straight between neck and body. Reduced motion jumps
 * to the end size in both.
 */
#include "Core/HomeLayout/HomeRevealCurve.h"

#include "GeometryPrinters.h"

#include <gtest/gtest.h>

#include <limits>

namespace velkin {
namespace {

// Shared by the tests below, whose expected fractions are worked out from these two sizes.
const QSizeF full(1254, 711);
const QSizeF neck(185, 38);

TEST(HomeRevealCurveTest, OpensAsAPanelThenGrowsToTheFullBody)
{
    // The panel holds until 0.1 s and growth ends at 0.37 s. At 0.235 s, halfway, the ease-out has
    // covered 1 - 0.5^3 = 0.875, so the width is 420 + 834 * 0.875 = 1149.75. A time that is not a
    // number counts as the start.
    const struct {
        double time;
        bool reduceMotion;
        HomeReveal reveal;
    } cases[] = {
        { 0, false, { QSizeF(420, 180), false, 16 } },
        { 0.05, false, { QSizeF(420, 180), false, 16 } },
        { std::numeric_limits<double>::quiet_NaN(), false, { QSizeF(420, 180), false, 16 } },
        { 0.1, false, { QSizeF(420, 180), true, 25 } },
        { 0.235, false, { QSizeF(1149.75, 644.625), true, 25 } },
        { 0.37, false, { full, true, 25 } },
        { 0.05, true, { full, true, 25 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(HomeRevealCurve::homeOpening(c.time, full, c.reduceMotion), c.reveal) << c.time;
}

TEST(HomeRevealCurveTest, ABodySmallerThanThePanelKeepsItsSize)
{
    // Both sides are below the 420 x 180 panel, so the size must neither start larger than the
    // body nor change over time.
    for (const double time : { 0.0, 0.2, 1.0 })
        EXPECT_EQ(HomeRevealCurve::homeOpening(time, QSizeF(300, 150), false).size, QSizeF(300, 150)) << time;
}

TEST(HomeRevealCurveTest, ClosesFromWhereTheOpeningHadReached)
{
    // Closing takes 0.12 s and eases in, so halfway only 0.5^3 = 0.125 is covered: 1254 - 1069 *
    // 0.125 = 1120.375.
    const struct {
        double time;
        double openedFor;
        QSizeF size;
    } cases[] = {
        { 0.06, 5, QSizeF(1120.375, 626.875) },
        { 0, 5, full },
        // Closing during the panel's moment starts from the panel.
        { 0, 0.05, QSizeF(420, 180) },
        { 0, 0.235, QSizeF(1149.75, 644.625) },
        { 0.12, 5, neck },
        { 3, 0.05, neck },
    };
    for (const auto& c : cases)
        EXPECT_EQ(HomeRevealCurve::homeClosingSize(c.time, c.openedFor, neck, full, false), c.size) << c.time;
    EXPECT_EQ(HomeRevealCurve::homeClosingSize(0, 5, neck, full, true), neck);
}

TEST(HomeRevealCurveTest, DirectOpeningAndClosingEaseBetweenNeckAndBody)
{
    EXPECT_EQ(HomeRevealCurve::openingSize(-1, neck, full, false), neck);
    EXPECT_EQ(HomeRevealCurve::openingSize(0.085, neck, full, false), neck + (full - neck) * 0.875);
    EXPECT_EQ(HomeRevealCurve::openingSize(0.17, neck, full, false), full);
    EXPECT_EQ(HomeRevealCurve::openingSize(0, neck, full, true), full);

    EXPECT_EQ(HomeRevealCurve::closingSize(0, neck, full, false), full);
    EXPECT_EQ(HomeRevealCurve::closingSize(0.06, neck, full, false), full + (neck - full) * 0.125);
    EXPECT_EQ(HomeRevealCurve::closingSize(0.12, neck, full, false), neck);
    EXPECT_EQ(HomeRevealCurve::closingSize(0, neck, full, true), neck);
}

} // namespace
} // namespace velkin
