#include "Core/IntroVideo/IntroVideoLayout.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

const QRectF screen(0, 0, 1920, 1080); // y up: the top edge is at 1080

TEST(IntroVideoLayoutTest, TheBubbleSitsBesideThePointerInsideTheScreen)
{
    EXPECT_EQ(IntroVideoLayout::bubbleFrame({ 900, 500 }, screen), QRectF(946, 457 - 186, 330, 186));
    // At the right edge: 8 points inside it.
    EXPECT_EQ(IntroVideoLayout::bubbleFrame({ 1920, 500 }, screen).right(), 1912);
    // Near the bottom: room for the margin and the countdown line below.
    EXPECT_EQ(IntroVideoLayout::bubbleFrame({ 900, 5 }, screen).y(), 32);
    // Never above the margin under the top edge.
    EXPECT_EQ(IntroVideoLayout::bubbleFrame({ 900, 1130 }, screen).bottom(), 1072);
}

TEST(IntroVideoLayoutTest, TheWindowLeavesRoomForShadowAndCountdown)
{
    EXPECT_EQ(IntroVideoLayout::windowFrame(QRectF(100, 200, 330, 186)), QRectF(84, 160, 362, 242));
}

TEST(IntroVideoLayoutTest, FollowingCoversAShareOfTheWayAndSnapsWhenClose)
{
    EXPECT_EQ(IntroVideoLayout::followFraction(0), 0);
    EXPECT_EQ(IntroVideoLayout::followFraction(-1), 0);
    EXPECT_NEAR(IntroVideoLayout::followFraction(0.03), 0.632, 0.001);
    EXPECT_EQ(IntroVideoLayout::follow({ 0, 0 }, { 0.3, 0 }, 0), QPointF(0.3, 0));
    EXPECT_EQ(IntroVideoLayout::follow({ 0, 0 }, { 10, 0 }, 0), QPointF(0, 0));
    EXPECT_NEAR(IntroVideoLayout::follow({ 0, 0 }, { 10, 0 }, 0.03).x(), 6.32, 0.01);
}

} // namespace
} // namespace velkin
