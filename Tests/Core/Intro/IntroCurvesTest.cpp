/*
 * Pins the intro's motion curves at chosen moments, along with the dot position for each palette
 * colour. The curves are called as functions of time, so the tests need no clock or window and can
 * ask for moments in any order. Times before the start, past the end or not a number are included,
 * because each must still give a frame that can be drawn. Computed values are mostly compared with
 * EXPECT_DOUBLE_EQ, which allows for rounding, and resting frames mostly as a whole.
 */
#include "Core/Intro/BirthCurve.h"
#include "Core/Intro/BlinkCurve.h"
#include "Core/Intro/IntroEntrance.h"
#include "Core/Intro/IntroFlightPath.h"
#include "Core/Intro/IntroLayout.h"
#include "Core/Intro/LaunchCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velkin {
namespace {

// Every ordered comparison with this value is false, so a curve that relied on range checks alone
// could let it through into the frame.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

TEST(IntroCurvesTest, TheBlinkShutsAndReopensThenDips)
{
    struct Case {
        double time;
        double openness;
        double scale;
    };
    // The eye is shut from 0.08 to 0.1 and open again by 0.2. The dip in scale comes after that,
    // at 0.23, and is over by 0.5.
    for (const Case& c : {
             Case { -1, 1, 1 },
             Case { notANumber, 1, 1 },
             Case { 0.08, 0, 1 },
             Case { 0.1, 0, 1 },
             Case { 0.23, 1, 0.99 },
             Case { 0.5, 1, 1 },
         }) {
        EXPECT_DOUBLE_EQ(BlinkCurve::eyeOpenness(c.time), c.openness) << c.time;
        EXPECT_DOUBLE_EQ(BlinkCurve::scale(c.time), c.scale) << c.time;
    }
    EXPECT_DOUBLE_EQ(BlinkCurve::eyeOpenness(0.2), 1);
}

TEST(IntroCurvesTest, TheBirthPopsWobblesAndSettles)
{
    const BirthFrame start = BirthCurve::frame(0, false);
    EXPECT_EQ(start, (BirthFrame { 1, 0, 0.5, 0, 12, 0 }));
    // Times before the start and times that aren't numbers both hold the first frame.
    EXPECT_EQ(BirthCurve::frame(-3, false), start);
    EXPECT_EQ(BirthCurve::frame(notANumber, false), start);

    const BirthFrame wobble = BirthCurve::frame(0.98, false);
    EXPECT_DOUBLE_EQ(wobble.triangleWidth, 18.5);
    EXPECT_DOUBLE_EQ(wobble.rotationDegrees, -20);
    EXPECT_DOUBLE_EQ(wobble.triangleOpacity, 1);
    EXPECT_DOUBLE_EQ(BirthCurve::frame(2.68, false).triangleWidth, 37.5);

    const BirthFrame settled = BirthCurve::frame(3, false);
    EXPECT_DOUBLE_EQ(settled.triangleWidth, BirthCurve::settledWidth);
    EXPECT_DOUBLE_EQ(settled.triangleHeight(), 38);
    EXPECT_DOUBLE_EQ(settled.rotationDegrees, 0);
    EXPECT_DOUBLE_EQ(settled.contentOpacity, 0);

    // Reduced motion: no wobble, a slower fade in.
    const BirthFrame calm = BirthCurve::frame(0.98, true);
    // With reduced motion the width is already 34 at a moment when the full animation is at 18.5
    // and turned by 20 degrees.
    EXPECT_DOUBLE_EQ(calm.triangleWidth, 34);
    EXPECT_DOUBLE_EQ(calm.rotationDegrees, 0);
    EXPECT_GT(calm.triangleOpacity, 0);
    EXPECT_LT(calm.triangleOpacity, 1);
}

TEST(IntroCurvesTest, TheLaunchSwellsAndSnapsBack)
{
    EXPECT_EQ(LaunchCurve::size(0, false), QSizeF(34, 38));
    EXPECT_EQ(LaunchCurve::size(0.32, false), QSizeF(42, 44));
    // The launch ends at a height of 36, not the 38 it began with, so the last frame isn't the
    // first one again.
    EXPECT_EQ(LaunchCurve::size(1, false), QSizeF(34, 36));
    EXPECT_EQ(LaunchCurve::size(notANumber, false), QSizeF(34, 38));
    for (const double time : { -1.0, 0.25, 0.32, 1.0 })
        EXPECT_EQ(LaunchCurve::size(time, true), QSizeF(34, 38)) << time;
}

TEST(IntroCurvesTest, TheFlightAcceleratesShrinksAndTilts)
{
    const QPointF from(0, 0);
    const QPointF to(80, -160);
    // Halfway through the 0.28 flight the position has covered 0.5 cubed, or 0.125, of the way: 80
    // gives 10 and -160 gives -20. The width changes evenly from 34 to 28, hence 31.
    const IntroFlightFrame half = IntroFlightPath::frame(0.14, from, to);
    EXPECT_DOUBLE_EQ(half.position.x(), 10);
    EXPECT_DOUBLE_EQ(half.position.y(), -20);
    EXPECT_DOUBLE_EQ(half.width, 31);
    EXPECT_DOUBLE_EQ(half.rotationDegrees, 0);
    EXPECT_DOUBLE_EQ(half.streakLength, 0);

    for (const double time : { 0.28, 5.0 })
        EXPECT_EQ(IntroFlightPath::frame(time, from, to), (IntroFlightFrame { to, 28, -20, 0 })) << time;
    for (const double time : { -0.5, notANumber })
        EXPECT_EQ(IntroFlightPath::frame(time, from, to), (IntroFlightFrame { from, 34, 0, 0 })) << time;

    EXPECT_DOUBLE_EQ(IntroFlightPath::frame(0, from, to).streakLength, 0);
    EXPECT_DOUBLE_EQ(IntroFlightPath::frame(0.01, from, to).streakLength, 125);
    EXPECT_DOUBLE_EQ(IntroFlightPath::frame(0.05, from, to).streakLength, 250);
    // The streak belongs to the first moments only: it is at 250 at 0.05 and gone by 0.06.
    EXPECT_DOUBLE_EQ(IntroFlightPath::frame(0.06, from, to).streakLength, 0);
}

TEST(IntroCurvesTest, AnEntranceFadesGrowsAndRisesIntoPlace)
{
    const IntroEntrance entrance { .delay = 0.2, .duration = 0.4, .fromScale = 0.9, .rise = 3 };
    using Pose = IntroEntrance::Pose;
    // Having no time at all means the finished pose, whereas a time that isn't a number gives the
    // starting one.
    EXPECT_EQ(entrance.pose(std::nullopt), (Pose { 1, 1, 0 }));
    EXPECT_EQ(entrance.pose(-5), (Pose { 0, 0.9, 3 }));
    EXPECT_EQ(entrance.pose(0.2), (Pose { 0, 0.9, 3 }));
    // Time 0.4 is 0.2 past the delay, half of the duration. Easing out gives 1 - 0.5 squared =
    // 0.75, so the scale is 0.9 + 0.1 * 0.75 = 0.975 and a quarter of the rise of 3 remains, 0.75.
    const Pose half = entrance.pose(0.4);
    EXPECT_DOUBLE_EQ(half.opacity, 0.75);
    EXPECT_DOUBLE_EQ(half.scale, 0.975);
    EXPECT_DOUBLE_EQ(half.offset, 0.75);
    EXPECT_EQ(entrance.pose(9), (Pose { 1, 1, 0 }));
    EXPECT_EQ(entrance.pose(notANumber), (Pose { 0, 0.9, 3 }));
}

TEST(IntroCurvesTest, EachPaletteColourHasItsDotAndAnyOtherTheSecond)
{
    struct Case {
        const char* hex;
        double x;
    };
    // Colours match by exact spelling: "#D39F17" gives 248, but in lower case it falls back to
    // 192, as an empty string does.
    for (const Case& c : { Case { "#FF4C4C", 136 }, Case { "#3380FE", 192 }, Case { "#D39F17", 248 },
             Case { "#27C281", 304 }, Case { "#d39f17", 192 }, Case { "", 192 } })
        EXPECT_EQ(IntroLayout::dotX(QString::fromUtf8(c.hex)), c.x) << c.hex;
}

} // namespace
} // namespace velkin
