#include "Core/Wozzles/WozzleDockLayout.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using Hit = WozzleDockLayout::Hit;

WozzleDockLayout layout(int faces, bool collapsed = false)
{
    return { QRectF(0, 0, 1440, 875), faces, collapsed };
}

void expectRect(const QRectF& actual, const QRectF& expected)
{
    EXPECT_DOUBLE_EQ(actual.x(), expected.x());
    EXPECT_DOUBLE_EQ(actual.y(), expected.y());
    EXPECT_DOUBLE_EQ(actual.width(), expected.width());
    EXPECT_DOUBLE_EQ(actual.height(), expected.height());
}

TEST(WozzleDockLayoutTest, PlacesThePillAndFacesBelowTheTopRightCorner)
{
    const WozzleDockLayout three = layout(3);
    EXPECT_TRUE(three.showsPill());
    EXPECT_EQ(three.pillCentre(), QPointF(1395, 852));
    EXPECT_EQ(three.faceCentre(0), QPointF(1395, 811));
    EXPECT_EQ(three.faceCentre(1), QPointF(1395, 764));
    EXPECT_EQ(three.faceCentre(2), QPointF(1395, 717));
    expectRect(three.columnFrame(), QRectF(1362, 684, 66, 182.5));

    const WozzleDockLayout one = layout(1);
    EXPECT_FALSE(one.showsPill());
    EXPECT_EQ(one.faceCentre(0), QPointF(1395, 834));
    expectRect(one.columnFrame(), QRectF(1362, 801, 66, 65.5));

    // The pill shows over two faces or more.
    EXPECT_FALSE(layout(0).showsPill());
    EXPECT_TRUE(layout(2).showsPill());
    expectRect(layout(0).columnFrame(), QRectF(1362, 837.5, 66, 29));
    expectRect(layout(3, true).columnFrame(), QRectF(1362, 837.5, 66, 29));

    // A frame that does not start at the origin moves everything with it.
    const WozzleDockLayout offset { QRectF(-1920, 100, 1920, 1000), 2, false };
    EXPECT_EQ(offset.pillCentre(), QPointF(-45, 1077));
    EXPECT_EQ(offset.faceCentre(1), QPointF(-45, 989));
}

TEST(WozzleDockLayoutTest, CardsStartLevelWithTheirFaceBesideTheColumnAndStayOnScreen)
{
    expectRect(layout(3).cardFrame(0, 200), QRectF(1090, 630, 272, 200));
    expectRect(layout(3).cardFrame(2, 200), QRectF(1090, 536, 272, 200));
    // Too tall: pushed up to the bottom margin, reaching above the frame.
    expectRect(layout(3).cardFrame(0, 900), QRectF(1090, 8, 272, 900));
    // No card covers any part of the column, whose faces take their own clicks.
    for (int faces = 1; faces <= 6; ++faces) {
        const WozzleDockLayout dock = layout(faces);
        for (int face = 0; face < faces; ++face) {
            for (const double height : { 40.0, 200.0, 900.0 })
                EXPECT_FALSE(dock.cardFrame(face, height).intersects(dock.columnFrame())) << faces << ' ' << face;
        }
    }
}

TEST(WozzleDockLayoutTest, HitsThePillAndTheFacesWithinReach)
{
    const struct {
        const char* name;
        WozzleDockLayout layout;
        QPointF point;
        std::optional<Hit> hit;
    } cases[] = {
        { "pill, lower left corner of its reach", layout(3), { 1371, 839.5 }, Hit(WozzleDockLayout::Pill {}) },
        { "pill's right edge is outside", layout(3), { 1419, 852 }, std::nullopt },
        { "pill's upper edge is outside", layout(3), { 1395, 864.5 }, std::nullopt },
        { "face 0 at its reach", layout(3), { 1395, 788 }, Hit(WozzleDockLayout::Face { 0 }) },
        { "just beyond it", layout(3), { 1395, 787.9 }, std::nullopt },
        { "face 2", layout(3), { 1380, 720 }, Hit(WozzleDockLayout::Face { 2 }) },
        { "no face 3", layout(3), { 1395, 670 }, std::nullopt },
        { "collapsed: faces are not hit", layout(3, true), { 1395, 811 }, std::nullopt },
        { "collapsed: the pill still is", layout(3, true), { 1395, 852 }, Hit(WozzleDockLayout::Pill {}) },
        { "one face: no pill", layout(1), { 1395, 852 }, Hit(WozzleDockLayout::Face { 0 }) },
        { "one face, above its reach", layout(1), { 1395, 860 }, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.layout.hit(c.point), c.hit) << c.name;
}

} // namespace
} // namespace velkin
