#include "Core/Overlay/CompanionSpring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace velkin {
namespace {

// The glyph's x on every frame of `seconds` at `framesPerSecond`, sent from
// 0 towards 100.
std::vector<double> glide(int framesPerSecond, double seconds)
{
    CompanionSpring spring;
    spring.setTarget({ 100, 0 });
    std::vector<double> path;
    for (int frame = 0; frame < seconds * framesPerSecond; ++frame) {
        spring.advance(1.0 / framesPerSecond);
        path.push_back(spring.position().x());
    }
    return path;
}

TEST(CompanionSpringTest, ReachesItsTargetWithASmallOvershootWhateverTheFrameRate)
{
    const std::vector<double> sixty = glide(60, 1.5);
    const std::vector<double> thirty = glide(30, 1.5);
    double highest = 0;
    for (const double x : sixty)
        highest = std::max(highest, x);
    // A damping fraction of 0.6 overshoots by about a tenth.
    EXPECT_GT(highest, 105);
    EXPECT_LT(highest, 112);
    EXPECT_EQ(sixty.back(), 100) << "at rest on its target after 1.5 s";
    // Moved by the time that passed, not by the frames that came.
    for (std::size_t frame = 0; frame < thirty.size(); ++frame)
        EXPECT_NEAR(thirty[frame], sixty[2 * frame + 1], 1.0) << frame;
}

// A target that moves on every frame is followed on every frame: a new
// target keeps the glyph's speed rather than starting it again.
TEST(CompanionSpringTest, ATargetMovingEveryFrameIsFollowedSmoothly)
{
    CompanionSpring spring;
    double last = 0;
    for (int frame = 1; frame <= 60; ++frame) {
        spring.setTarget({ 10.0 * frame, 0 });
        EXPECT_TRUE(spring.advance(1.0 / 60));
        EXPECT_GT(spring.position().x(), last) << frame;
        last = spring.position().x();
    }
    // Trailing a pointer at 600 points a second by a few beats.
    EXPECT_GT(last, 600 - 60);
    EXPECT_FALSE(spring.isSettled());
}

TEST(CompanionSpringTest, AJumpRestsOnItsTargetAndALongPauseMovesAsFarAsATenthOfASecond)
{
    CompanionSpring spring;
    spring.setTarget({ 100, 50 });
    spring.advance(0.05);
    spring.jump({ 10, 20 });
    EXPECT_TRUE(spring.isSettled());
    EXPECT_EQ(spring.position(), QPointF(10, 20));
    EXPECT_FALSE(spring.advance(1)) << "a glyph at rest does not move";

    CompanionSpring paused;
    CompanionSpring tenth;
    paused.setTarget({ 100, 0 });
    tenth.setTarget({ 100, 0 });
    paused.advance(30);
    tenth.advance(0.1);
    EXPECT_EQ(paused.position(), tenth.position());
    EXPECT_FALSE(tenth.advance(0)) << "no time, no move";
}

} // namespace
} // namespace velkin
