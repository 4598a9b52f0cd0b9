#include "Core/Motion/Keyframes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velkin {
namespace {

TEST(KeyframesTest, ATrackHoldsItsEndsAndEasesBetweenKeysByTheLaterKeysEasing)
{
    const Keyframes track { {
        { 1, 10 },
        { 2, 20, Ease::Linear },
        { 3, 30, Ease::Smooth },
        { 4, 40, Ease::EaseOut },
        { 5, 50, Ease::EaseInCubic },
    } };
    struct Case {
        double time;
        double value;
    };
    for (const Case& c : {
             Case { 0, 10 },
             Case { 1, 10 },
             Case { 1.5, 15 },
             Case { 2, 20 },
             Case { 2.25, 21.5625 },
             Case { 3.5, 38.75 },
             Case { 4.5, 41.25 },
             Case { 5, 50 },
             Case { 9, 50 },
             Case { std::nan(""), 10 },
         })
        EXPECT_DOUBLE_EQ(track.value(c.time), c.value) << c.time;
    EXPECT_EQ(Keyframes {}.value(1), 0);
    EXPECT_EQ((Keyframes { { { 2, 7 } } }.value(5)), 7);
}

} // namespace
} // namespace velkin
