#include "Core/HomeLayout/BlinkSchedule.h"

#include <gtest/gtest.h>

#include <limits>

namespace velkin {
namespace {

TEST(BlinkScheduleTest, FirstBlinksOfAGivenSeed)
{
    const BlinkSchedule logo = BlinkSchedule::logo(42);
    const BlinkSchedule mascot = BlinkSchedule::mascot(0);
    const struct {
        const char* name;
        const BlinkSchedule& schedule;
        double time;
        bool closed;
    } cases[] = {
        // The logo's first blink starts at 6.966 s and is double.
        { "logo before", logo, 6.9, false },
        { "logo at its start", logo, 6.9663, true },
        { "logo first", logo, 7.0, true },
        { "logo between", logo, 7.1, false },
        { "logo second", logo, 7.3, true },
        { "logo after", logo, 7.4, false },
        // The next blink starts at 12.081 s and is single.
        { "logo next, before", logo, 12.08, false },
        { "logo next", logo, 12.1, true },
        { "logo next, no second", logo, 12.4, false },
        { "mascot before", mascot, 5.6, false },
        { "mascot first", mascot, 5.7, true },
        { "mascot after", mascot, 5.8, false },
        { "mascot second", mascot, 8.8, true },
        { "negative", mascot, -1, false },
        { "not a number", mascot, std::numeric_limits<double>::quiet_NaN(), false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.schedule.isClosed(c.time), c.closed) << c.name;
}

TEST(BlinkScheduleTest, TheSameSeedBlinksTheSameAndAnotherDiffers)
{
    const BlinkSchedule one = BlinkSchedule::mascot(7);
    const BlinkSchedule other = BlinkSchedule::mascot(8);
    int differences = 0;
    for (double time = 0; time < 60; time += 0.05) {
        EXPECT_EQ(one.isClosed(time), BlinkSchedule::mascot(7).isClosed(time));
        differences += one.isClosed(time) != other.isClosed(time);
    }
    EXPECT_GT(differences, 0);
}

TEST(BlinkScheduleTest, ClosedForAboutAsLongAsEachBlinkLasts)
{
    // A mascot blinks every 3 to 6 s for 0.1 s, never twice: over ten minutes
    // that is 100 to 200 blinks, each seen closed for about 0.1 s.
    const BlinkSchedule schedule = BlinkSchedule::mascot(123);
    int closedSamples = 0;
    for (int step = 0; step < 600 * 100; ++step)
        closedSamples += schedule.isClosed(step / 100.0);
    EXPECT_GE(closedSamples, 100 * 10 - 100);
    EXPECT_LE(closedSamples, 200 * 10 + 200);
}

TEST(BlinkScheduleTest, StaysOpenPastTheLastWalkedBlink)
{
    // 10,000 blinks at exactly 1 s apart: the last one starts at 10,000 s.
    const BlinkSchedule steady { .seed = 1, .minimumGap = 1, .maximumGap = 1, .doubleChance = 0, .closedFor = 0.5 };
    EXPECT_TRUE(steady.isClosed(9999.2));
    EXPECT_TRUE(steady.isClosed(10000.2));
    EXPECT_FALSE(steady.isClosed(10001.2));
}

} // namespace
} // namespace velkin
