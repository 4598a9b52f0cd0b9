#include "Core/HomeLayout/WozzleViewMotion.h"

#include <QSet>

#include <gtest/gtest.h>

#include <cmath>

namespace velkin {
namespace {

using Mood = WozzleMood;

TEST(WozzleViewMotionTest, StillViewsRestInTheirMoodsPose)
{
    const struct {
        const char* name;
        WozzleViewMotion motion;
        double openness;
    } cases[] = {
        { "idle", { Mood::Idle }, 1 },
        { "dozing, reduced", { Mood::Dozing, true }, 0 },
        { "listening, platform reduced", { Mood::Listening, false, true }, 1.15 },
        { "thinking, held", { Mood::Thinking, false, false, true }, 0.75 },
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.motion.isStill()) << c.name;
        EXPECT_EQ(c.motion.frameInterval(), std::nullopt) << c.name;
        // The time is ignored: no tilt, bob, pulse or "z".
        EXPECT_EQ(c.motion.pose(0.6), (WozzlePose { c.openness, 1, 0, 0, std::nullopt })) << c.name;
    }
}

TEST(WozzleViewMotionTest, MovingViewsTakeThePoseOfTheFrameTime)
{
    const WozzleViewMotion thinking { Mood::Thinking };
    EXPECT_FALSE(thinking.isStill());
    EXPECT_EQ(thinking.frameInterval(), 1.0 / 30);
    EXPECT_NEAR(thinking.pose(0.6).tilt, 4, 1e-9);

    const WozzleViewMotion dozing { Mood::Dozing };
    EXPECT_EQ(dozing.frameInterval(), 1.0 / 15);
    EXPECT_EQ(dozing.pose(1.5).zPhase, 0.75);
}

TEST(WozzleViewMotionTest, AKnownSizeGrowsTheHeadsRimByEighthsOfAPixel)
{
    // Breathing and pulsing, at every frame of a few seconds: the rim of a
    // 38-pixel head lands on an eighth of a pixel, within a sixteenth of
    // where the mood puts it.
    for (const Mood mood : { Mood::Dozing, Mood::Talking }) {
        const WozzleViewMotion sized { .mood = mood, .pixels = 38 };
        const WozzleViewMotion unsized { .mood = mood };
        for (double time = 0; time < 3; time += 1.0 / 30) {
            const double rim = (sized.pose(time).scale - 1) * 19 * 8;
            const double exact = (unsized.pose(time).scale - 1) * 19 * 8;
            EXPECT_NEAR(rim, std::round(rim), 1e-9) << time;
            EXPECT_LE(std::abs(rim - exact), 0.5 + 1e-9) << time;
        }
    }
    // The few sizes a dozing face breathes through: a rim that moves 0.38
    // pixels comes back to four.
    QSet<double> scales;
    const WozzleViewMotion dozing { .mood = Mood::Dozing, .pixels = 38 };
    for (double time = 0; time < 6; time += 0.175)
        scales.insert(dozing.pose(time).scale);
    EXPECT_EQ(scales.size(), 4);
}

TEST(WozzleViewMotionTest, ShutEyesOverrideEveryMood)
{
    const WozzlePose listening = WozzleViewMotion { Mood::Listening }.pose(0.4);
    EXPECT_EQ(WozzleViewMotion::eyeOpenness(listening, true), 0.1);
    EXPECT_EQ(WozzleViewMotion::eyeOpenness(listening, false), 1.15);
}

TEST(WozzleViewMotionTest, BobScalesWithTheViewFromAFiftyTwoPointFace)
{
    const WozzlePose bobbing { .bob = 2 };
    EXPECT_EQ(WozzleViewMotion::bobDrop(bobbing, 52), 2);
    EXPECT_EQ(WozzleViewMotion::bobDrop(bobbing, 104), 4);
}

} // namespace
} // namespace velkin
