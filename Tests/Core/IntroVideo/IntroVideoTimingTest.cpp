/*
 * Checks when the intro video starts, how its corner caption fades, and what its countdown and
 * progress show. The functions take plain numbers, and NaN, negative times or a zero duration must
 * still give a usable result.
 */
#include "Core/IntroVideo/IntroVideoTiming.h"

#include <gtest/gtest.h>

#include <limits>

namespace velkin {
namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

TEST(IntroVideoTimingTest, TheVideoStartsAfterTheGreeting)
{
    EXPECT_DOUBLE_EQ(IntroVideoTiming::videoStart(true), 3.75);
    // "hi, im velkin": thirteen characters, twelve steps of 0.03 s.
    EXPECT_DOUBLE_EQ(IntroVideoTiming::videoStart(false), 12 * 0.03 + 1.07 + 2 + 0.4 + 0.8 + 0.55);
    EXPECT_EQ(IntroVideoTiming::fadeInDuration(true), 0);
    EXPECT_EQ(IntroVideoTiming::fadeOutDuration(false), 0.7);
}

TEST(IntroVideoTimingTest, TheCornerCaptionFadesInHoldsAndFadesOut)
{
    struct Case {
        double elapsed;
        bool reduceMotion;
        double opacity;
    };
    for (const Case& c : {
             // 0.075 s is halfway up the fade-in and 4.05 s halfway down the fade-out, which is
             // over at 4.15 s. With reduceMotion the caption is full from the first moment.
             Case { 0, false, 0 },
             Case { 0.075, false, 0.5 },
             Case { 2, false, 1 },
             Case { 4.05, false, 0.5 },
             Case { 4.15, false, 0 },
             Case { -0.1, false, 0 },
             Case { notANumber, false, 0 },
             Case { 0, true, 1 },
             Case { 4.15, true, 0 },
         })
        EXPECT_NEAR(IntroVideoTiming::cornerCaptionOpacity(c.elapsed, c.reduceMotion), c.opacity, 1e-9)
            << c.elapsed << " " << c.reduceMotion;
}

TEST(IntroVideoTimingTest, CountdownAndProgress)
{
    // Seconds are cut, not rounded, so 12.9 shows 12. NaN must be caught before any conversion to
    // an integer, which C++ leaves undefined.
    EXPECT_EQ(IntroVideoTiming::countdown(12.9), QStringLiteral("12s"));
    EXPECT_EQ(IntroVideoTiming::countdown(0.4), QStringLiteral("0s"));
    EXPECT_EQ(IntroVideoTiming::countdown(-1), QStringLiteral("0s"));
    EXPECT_EQ(IntroVideoTiming::countdown(notANumber), QStringLiteral("0s"));

    struct Case {
        double time;
        double duration;
        double fraction;
    };
    // The share is held between 0 and 1: 12 of 10 gives 1.
    for (const Case& c : {
             Case { 5, notANumber, 0 },
             Case { 5, 10, 0.5 },
             Case { 12, 10, 1 },
             Case { -1, 10, 0 },
             Case { 5, 0, 0 },
         })
        EXPECT_DOUBLE_EQ(IntroVideoTiming::progress(c.time, c.duration), c.fraction) << c.time << "/" << c.duration;
}

} // namespace
} // namespace velkin
