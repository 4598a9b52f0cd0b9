#include "Core/Notch/NotchGeometry.h"

#include "Core/HomeLayout/GeometryPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velkin {
namespace {

using Rects = QList<QRectF>;

struct Frames {
    const char* screen;
    NotchGeometry geometry;
    QRectF resting;
    QRectF badgeResting;
    QRectF pill;
    QRectF textBox;
    QRectF introBar;
    QPointF introBuddy;
    QRectF notchRect;
    QPointF badgeCentre;
    Rects hitRects;
};

TEST(NotchGeometryTest, FramesHangAroundACameraHousingOrFallBackToAMarkOfOurOwn)
{
    const QRectF laptop(0, 0, 1512, 982);
    const QRectF desktop(0, 0, 1920, 1080);
    for (const Frames& c : {
             Frames { "notch 200 wide, 32 high", NotchGeometry(laptop, 32, 200), { 656, 950, 200, 32 },
                 { 636, 938, 240, 44 }, { 550, 950, 412, 32 }, { 550, 892, 412, 90 }, { 620, 950, 272, 32 },
                 { 874, 966 }, { 20, 0, 200, 32 }, { 220, 32 }, Rects { { 20, 0, 200, 32 }, { 202, 21, 36, 22 } } },
             Frames { "notch 190 wide, 37 high", NotchGeometry(laptop, 37, 190), { 661, 945, 190, 37 },
                 { 641, 933, 230, 49 }, { 555, 945, 402, 37 }, { 550, 892, 412, 90 }, { 625, 945, 262, 37 },
                 { 869, 963.5 }, { 20, 0, 190, 37 }, { 210, 37 },
                 Rects { { 20, 0, 190, 37 }, { 192, 26, 36, 22 } } },
             Frames { "an inset below 32 is a 32-point notch", NotchGeometry(laptop, 24, 200), { 656, 950, 200, 32 },
                 { 636, 938, 240, 44 }, { 550, 950, 412, 32 }, { 550, 892, 412, 90 }, { 620, 950, 272, 32 },
                 { 874, 966 }, { 20, 0, 200, 32 }, { 220, 32 }, Rects { { 20, 0, 200, 32 }, { 202, 21, 36, 22 } } },
             Frames { "no notch; a width given is ignored", NotchGeometry(desktop, 0, 250), { 870, 1048, 180, 32 },
                 { 870, 1048, 180, 32 }, { 780, 1048, 360, 32 }, { 754, 990, 412, 90 }, { 849, 1048, 222, 32 },
                 { 1041, 1064 }, { 0, 0, 180, 32 }, { 133, 8 }, Rects { { 0, 0, 180, 32 } } },
             Frames { "a NaN inset is no notch", NotchGeometry(desktop, std::numeric_limits<double>::quiet_NaN(), 250),
                 { 870, 1048, 180, 32 }, { 870, 1048, 180, 32 }, { 780, 1048, 360, 32 }, { 754, 990, 412, 90 },
                 { 849, 1048, 222, 32 }, { 1041, 1064 }, { 0, 0, 180, 32 }, { 133, 8 },
                 Rects { { 0, 0, 180, 32 } } },
         }) {
        SCOPED_TRACE(c.screen);
        const NotchGeometry& g = c.geometry;
        EXPECT_EQ(g.restingFrame(), c.resting);
        EXPECT_EQ(g.badgeRestingFrame(), c.badgeResting);
        EXPECT_EQ(g.pillFrame(), c.pill);
        EXPECT_EQ(g.textBoxFrame(), c.textBox);
        EXPECT_EQ(g.introBarFrame(), c.introBar);
        EXPECT_EQ(g.introBarBuddyCentre(), c.introBuddy);
        EXPECT_EQ(g.notchRect(), c.notchRect);
        EXPECT_EQ(g.badgeCentre(), c.badgeCentre);
        EXPECT_EQ(g.badgeHitRects(), c.hitRects);
    }
    EXPECT_EQ(NotchGeometry(laptop, 32, 200).expandedFrame(), QRectF(536, 422, 440, 560));
}

TEST(NotchGeometryTest, ThePillIsSizedForTheLongestLabelBesideTheNotch)
{
    const QRectF laptop(0, 0, 1512, 982);
    EXPECT_EQ(NotchGeometry(laptop, 32, std::nullopt).pillFrame().width(), 392);
    EXPECT_EQ(NotchGeometry(laptop, 32, 140).pillFrame().width(), 360);
    EXPECT_EQ(NotchGeometry(laptop, 32, 200).pillFrame().width(), 412);
    EXPECT_EQ(NotchGeometry(laptop, 0, std::nullopt).pillFrame().width(), 360);
}

TEST(NotchGeometryTest, WideShapesKeepOffTheSideEdgesAndTheLeftMarginWinsOnANarrowScreen)
{
    const NotchGeometry narrow(QRectF(100, 0, 400, 300), 0, std::nullopt);
    EXPECT_EQ(narrow.expandedFrame(), QRectF(108, 90, 384, 210));
    // Centred where it fits; 8 points in from the left edge where it does not.
    EXPECT_EQ(NotchGeometry(QRectF(0, 0, 1920, 1080), 0, std::nullopt).peekFrame(200), QRectF(790, 880, 340, 200));
    EXPECT_EQ(NotchGeometry(QRectF(0, 0, 350, 600), 0, std::nullopt).peekFrame(100), QRectF(8, 500, 340, 100));
}

TEST(NotchGeometryTest, TheIdleFrameFollowsThePillAndTheBadge)
{
    const NotchGeometry g(QRectF(0, 0, 1512, 982), 32, 200);
    EXPECT_EQ(g.idleFrame(BuddyMode::followingCursor()), g.restingFrame());
    EXPECT_EQ(g.idleFrame(BuddyMode::thinking()), g.pillFrame());
    EXPECT_EQ(g.idleFrame(true, true), g.pillFrame());
    EXPECT_EQ(g.idleFrame(false, true), g.badgeRestingFrame());
    EXPECT_EQ(g.idleFrame(false, false), g.restingFrame());
    EXPECT_EQ(g.frame(true), g.expandedFrame());
    EXPECT_EQ(g.frame(false), g.restingFrame());
}

TEST(NotchGeometryTest, OnlyTheBadgeSizedPanelOfANotchedScreenNarrowsWhereThePointerCounts)
{
    const NotchGeometry notched(QRectF(0, 0, 1512, 982), 32, 200);
    EXPECT_EQ(notched.hitRects(notched.badgeRestingFrame()), notched.badgeHitRects());
    EXPECT_EQ(notched.hitRects(notched.restingFrame()), std::nullopt);
    EXPECT_EQ(notched.hitRects(notched.pillFrame()), std::nullopt);
    // Without a notch the badge frame is the resting frame: the whole panel counts.
    const NotchGeometry plain(QRectF(0, 0, 1920, 1080), 0, std::nullopt);
    EXPECT_EQ(plain.hitRects(plain.badgeRestingFrame()), std::nullopt);
}

TEST(NotchGeometryTest, TheBadgeAnchorIsAUnitPointOfTheViewAndTheMiddleWithoutArea)
{
    const NotchGeometry g(QRectF(0, 0, 1512, 982), 32, 200);
    // The 240-point badge panel centred in a 400 x 64 view: the badge sits at
    // x 220 + 80.
    EXPECT_EQ(g.badgeAnchor(QSizeF(400, 64)), QPointF(0.75, 0.5));
    EXPECT_EQ(g.badgeAnchor(QSizeF(0, 64)), QPointF(0.5, 0.5));
    EXPECT_EQ(g.badgeAnchor(QSizeF(400, -1)), QPointF(0.5, 0.5));
}

TEST(NotchGeometryTest, AContentPointMeasuredFromTheTopLeftLandsOnTheScreen)
{
    EXPECT_EQ(NotchGeometry::screenPoint(QPointF(0, 0), 735, QPointF(333, 345)), QPointF(333, 1080));
    EXPECT_EQ(NotchGeometry::screenPoint(QPointF(10, 35), 735, QPointF(333, 345)), QPointF(343, 1045));
}

} // namespace
} // namespace velkin
