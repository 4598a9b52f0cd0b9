#include "Core/Presence/WozzleMoodMotion.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using Mood = WozzleMood;

void expectPose(const WozzlePose& actual, const WozzlePose& expected, const char* name)
{
    EXPECT_NEAR(actual.eyeOpenness, expected.eyeOpenness, 1e-9) << name;
    EXPECT_NEAR(actual.scale, expected.scale, 1e-9) << name;
    EXPECT_NEAR(actual.tilt, expected.tilt, 1e-9) << name;
    EXPECT_NEAR(actual.bob, expected.bob, 1e-9) << name;
    ASSERT_EQ(actual.zPhase.has_value(), expected.zPhase.has_value()) << name;
    if (expected.zPhase) {
        EXPECT_NEAR(*actual.zPhase, *expected.zPhase, 1e-9) << name;
    }
}

TEST(WozzleMoodMotionTest, PosesAtGivenTimes)
{
    const struct {
        const char* name;
        Mood mood;
        double time;
        bool reduceMotion;
        WozzlePose pose;
    } cases[] = {
        { "idle", Mood::Idle, 12.3, false, { 1, 1, 0, 0, std::nullopt } },
        { "listening at 0", Mood::Listening, 0, false, { 1.15, 1, 0, 0, std::nullopt } },
        { "listening at 0.4", Mood::Listening, 0.4, false, { 1.15, 1, 0, 2, std::nullopt } },
        { "thinking at 0", Mood::Thinking, 0, false, { 0.75, 1, 0, 0, std::nullopt } },
        { "thinking at 0.6", Mood::Thinking, 0.6, false, { 0.75, 1, 4, 0, std::nullopt } },
        { "talking at 0", Mood::Talking, 0, false, { 1, 1, 0, 0, std::nullopt } },
        { "talking at 0.125", Mood::Talking, 0.125, false, { 1, 1.05, 0, 0, std::nullopt } },
        { "dozing at 0", Mood::Dozing, 0, false, { 0, 1, 0, 0, 0.0 } },
        { "dozing at 1.5", Mood::Dozing, 1.5, false, { 0, 1.02, 0, 0, 0.75 } },
        { "dozing at 3.5", Mood::Dozing, 3.5, false, { 0, 1.005, 0, 0, 0.75 } },
        { "dozing, reduced", Mood::Dozing, 1.5, true, { 0, 1, 0, 0, std::nullopt } },
        { "listening, reduced", Mood::Listening, 0.4, true, { 1.15, 1, 0, 0, std::nullopt } },
        { "thinking, reduced", Mood::Thinking, 0.6, true, { 0.75, 1, 0, 0, std::nullopt } },
        { "talking, reduced", Mood::Talking, 0.125, true, { 1, 1, 0, 0, std::nullopt } },
    };
    for (const auto& c : cases)
        expectPose(WozzleMoodMotion::pose(c.mood, c.time, c.reduceMotion), c.pose, c.name);
}

TEST(WozzleMoodMotionTest, OnlyMovingFacesAskForFrames)
{
    EXPECT_EQ(WozzleMoodMotion::frameInterval(Mood::Idle), std::nullopt);
    EXPECT_EQ(WozzleMoodMotion::frameInterval(Mood::Listening), 1.0 / 30);
    EXPECT_EQ(WozzleMoodMotion::frameInterval(Mood::Thinking), 1.0 / 30);
    EXPECT_EQ(WozzleMoodMotion::frameInterval(Mood::Talking), 1.0 / 30);
    EXPECT_EQ(WozzleMoodMotion::frameInterval(Mood::Dozing), 1.0 / 15);
}

// A dozing face draws a frame once its "z" has risen a pixel (0.15 of its
// width a second), never more than 15 a second; other moods keep theirs.
TEST(WozzleMoodMotionTest, ADozingFaceDrawsAFrameOnceItsZHasRisenAPixel)
{
    const struct {
        Mood mood;
        double pixels;
        std::optional<double> interval;
    } cases[] = {
        { Mood::Dozing, 38, 1 / 5.7 },
        { Mood::Dozing, 76, 1 / 11.4 },
        { Mood::Dozing, 400, 1.0 / 15 },
        { Mood::Dozing, 0, 1.0 / 15 },
        { Mood::Thinking, 38, 1.0 / 30 },
        { Mood::Idle, 38, std::nullopt },
    };
    for (const auto& c : cases) {
        const std::optional<double> interval = WozzleMoodMotion::frameInterval(c.mood, c.pixels);
        ASSERT_EQ(interval.has_value(), c.interval.has_value()) << c.pixels;
        if (interval) {
            EXPECT_NEAR(*interval, *c.interval, 1e-9) << c.pixels;
        }
    }
}

} // namespace
} // namespace velkin
