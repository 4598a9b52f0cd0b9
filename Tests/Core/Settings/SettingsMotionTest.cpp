#include "Core/Settings/SettingsMotion.h"

#include <gtest/gtest.h>

#include <limits>

namespace velkin {
namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

TEST(SettingsMotionTest, EachMotionRunsItsLengthFromStartToEnd)
{
    const struct {
        const char* motion;
        double (*travel)(double);
        double elapsed;
        double expected;
    } cases[] = {
        { "switch", SettingsMotion::switchTravel, -1, 0 },
        { "switch", SettingsMotion::switchTravel, 0, 0 },
        // Easing out: past half its way at half its time.
        { "switch", SettingsMotion::switchTravel, 0.075, 0.875 },
        { "switch", SettingsMotion::switchTravel, 0.15, 1 },
        { "switch", SettingsMotion::switchTravel, 5, 1 },
        { "switch", SettingsMotion::switchTravel, notANumber, 0 },
        { "scroll", SettingsMotion::scrollTravel, 0, 0 },
        { "scroll", SettingsMotion::scrollTravel, 0.15, 0.5 },
        { "scroll", SettingsMotion::scrollTravel, 0.3, 1 },
        { "scroll", SettingsMotion::scrollTravel, notANumber, 0 },
    };
    for (const auto& test : cases)
        EXPECT_NEAR(test.travel(test.elapsed), test.expected, 1e-9) << test.motion << " at " << test.elapsed;
}

TEST(SettingsMotionTest, AShakeSwingsThreeTimesAndRestsWhereItStarted)
{
    EXPECT_NEAR(SettingsMotion::shakeOffsetAt(2.25), -6, 1e-9);
    EXPECT_NEAR(SettingsMotion::shakeOffsetAt(1.0 / 12), 6, 1e-9);
    for (const double whole : { 0.0, 1.0, 2.0, 7.0 })
        EXPECT_EQ(SettingsMotion::shakeOffsetAt(whole), 0) << whole;
    EXPECT_EQ(SettingsMotion::shakeOffsetAt(notANumber), 0);

    // One shake over 0.3 s: to the right first, left at a quarter of the
    // way, and still once it has ended or before it began.
    EXPECT_NEAR(SettingsMotion::shakeOffset(0.025), 6, 1e-9);
    EXPECT_NEAR(SettingsMotion::shakeOffset(0.075), -6, 1e-9);
    int swingsLeft = 0;
    double previous = 0;
    for (double elapsed = 0; elapsed <= 0.3; elapsed += 0.001) {
        const double offset = SettingsMotion::shakeOffset(elapsed);
        EXPECT_LE(std::abs(offset), 6 + 1e-9);
        if (previous >= 0 && offset < 0)
            ++swingsLeft;
        previous = offset;
    }
    EXPECT_EQ(swingsLeft, 3);
    EXPECT_EQ(SettingsMotion::shakeOffset(0.3), 0);
    EXPECT_EQ(SettingsMotion::shakeOffset(-0.1), 0);
    EXPECT_EQ(SettingsMotion::shakeOffset(2), 0);
}

} // namespace
} // namespace velkin
