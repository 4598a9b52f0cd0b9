#include "Core/Settings/SampleGate.h"
#include "Core/Settings/SettingRing.h"

#include <gtest/gtest.h>

#include <limits>

namespace velkin {
namespace {

TEST(SettingRingTest, PulsesThreeSecondsThenFades)
{
    const struct {
        double elapsed;
        bool reduceMotion;
        double opacity;
    } cases[] = {
        { 0, false, 1 }, { 0.5, false, 0.35 }, { 3, false, 1 }, { 3.5, false, 0.5 }, { 4, false, 0 },
        { 9, false, 0 }, { -0.1, false, 0 }, { std::numeric_limits<double>::quiet_NaN(), false, 0 },
        { 2.9, true, 1 }, { 3, true, 0 },
    };
    for (const auto& test : cases)
        EXPECT_NEAR(SettingRing::opacity(test.elapsed, test.reduceMotion), test.opacity, 1e-9) << test.elapsed;
}

TEST(SampleGateTest, OnlyTheNewestSampleEndsAndOnlyOnce)
{
    SampleGate gate;
    EXPECT_EQ(gate.begin(), 1);
    EXPECT_EQ(gate.begin(), 2);
    EXPECT_FALSE(gate.isCurrent(1));
    EXPECT_FALSE(gate.finish(1));
    EXPECT_TRUE(gate.finish(2));
    EXPECT_FALSE(gate.finish(2));
    const int third = gate.begin();
    gate.stop();
    EXPECT_FALSE(gate.finish(third));
}

} // namespace
} // namespace velkin
