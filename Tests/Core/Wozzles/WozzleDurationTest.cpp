#include "Core/Wozzles/WozzleDuration.h"

#include <gtest/gtest.h>

#include <limits>

namespace velkin {
namespace {

TEST(WozzleDurationTest, WritesSecondsMinutesOrHours)
{
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        { 0, "0s" },
        { 59.4, "59s" },
        { 59.5, "1m 0s" },
        { 61, "1m 1s" },
        { 3599, "59m 59s" },
        { 3600, "1h 0m" },
        { 3725, "1h 2m" },
        { 90061, "25h 1m" },
        { -5, "0s" },
        { -0.4, "0s" },
        { std::numeric_limits<double>::quiet_NaN(), "0s" },
        { std::numeric_limits<double>::infinity(), "0s" },
        { 1e300, "0s" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(WozzleDuration::format(c.seconds), QString::fromUtf8(c.text)) << c.seconds;
}

} // namespace
} // namespace velkin
