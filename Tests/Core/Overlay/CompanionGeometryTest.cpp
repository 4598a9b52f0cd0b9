/*
 * Checks the placement arithmetic of the overlay: where the companion flies and rests on a
 * display, where its bubbles and captions go in a window, and which annotation shapes can be
 * drawn. The functions take points and sizes and keep no state. They share a pattern: offset from
 * an anchor, then flip or clamp at the edges.
 */
#include "Core/Overlay/BuddyLayout.h"
#include "Core/Overlay/CompanionGeometry.h"
#include "Core/Overlay/OverlayBounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velkin {
namespace {

TEST(CompanionGeometryTest, FlightsStayInsideTheDisplay)
{
    const QSizeF display(1440, 900);
    EXPECT_EQ(CompanionGeometry::besideTarget({ 100, 100 }, display), QPointF(108, 112));
    // The offset is 8 right and 12 down, then the point is kept 20 inside the edges: 1438 + 8 =
    // 1446 becomes 1420, and 898 + 12 = 910 becomes 880.
    EXPECT_EQ(CompanionGeometry::besideTarget({ 1438, 898 }, display), QPointF(1420, 880));
    EXPECT_EQ(CompanionGeometry::besideTarget({ -1e9, 1e300 }, display), QPointF(20, 880));
    EXPECT_EQ(CompanionGeometry::clampedInto({ -5, 2000 }, display), QPointF(0, 900));
    // The entry point lies on the top edge, with the x limited to the display's width.
    EXPECT_EQ(CompanionGeometry::homecomingEntry({ 1500, 300 }, 1440), QPointF(1440, 0));
    EXPECT_EQ(CompanionGeometry::restPoint({ 10, 10 }, display), QPointF(45, 35));
}

// Beside the pointer the glyph is drawn whole: near the display's right and
// bottom edges it stays inside them by its reach.
TEST(CompanionGeometryTest, TheCompanionRestsWhereTheDisplayDrawsItWhole)
{
    const double reach = CompanionGeometry::glyphReach;
    // The rest point is the pointer plus (35, 25), clamped to leave the reach free on each side.
    // For a pointer at -50 the sum is (-15, -25), so both coordinates rise to the reach. When the
    // display is too small to satisfy both limits, the left and top ones win.
    const struct {
        QPointF pointer;
        QSizeF display;
        QPointF rest;
    } cases[] = {
        { { 100, 100 }, { 1440, 900 }, { 135, 125 } }, // right of and below the tip
        { { 1440 - 35 - reach, 100 }, { 1440, 900 }, { 1440 - reach, 125 } }, // just fits on the right
        { { 1439, 100 }, { 1440, 900 }, { 1440 - reach, 125 } }, // at the right edge (or a seam)
        { { 100, 899 }, { 1440, 900 }, { 135, 900 - reach } }, // at the bottom edge
        { { 1439.5, 899.5 }, { 1440, 900 }, { 1440 - reach, 900 - reach } }, // in the corner
        { { 950, 530 }, { 960, 540 }, { 960 - reach, 540 - reach } }, // a scale-2 monitor's 960 x 540
        { { -50, -50 }, { 1440, 900 }, { reach, reach } }, // a pointer off this display
        { { 5, 5 }, { 20, 20 }, { reach, reach } }, // a display too small for the glyph
    };
    for (const auto& test : cases) {
        const QPointF rest = CompanionGeometry::restPoint(test.pointer, test.display);
        EXPECT_NEAR(rest.x(), test.rest.x(), 1e-9) << test.pointer.x() << ", " << test.pointer.y();
        EXPECT_NEAR(rest.y(), test.rest.y(), 1e-9) << test.pointer.x() << ", " << test.pointer.y();
    }
}

TEST(CompanionGeometryTest, AParkedCompanionWaitsForAMoveOfMoreThanFourPoints)
{
    // A move of exactly 4 still counts as parked.
    EXPECT_FALSE(CompanionGeometry::hasLeftParkedSpot({ 100, 100 }, { 104, 100 }));
    EXPECT_TRUE(CompanionGeometry::hasLeftParkedSpot({ 100, 100 }, { 104.5, 100 }));
}

TEST(BuddyLayoutTest, AnAgentBubbleFlipsLeftAndStaysInTheWindow)
{
    // On the right the bubble would start at 1140 + 14 = 1154 and pass the edge at 1440. Mirrored,
    // its 340 width gives 1140 - 14 - 340 = 786.
    EXPECT_EQ(BuddyLayout::agentBubbleOrigin({ 1140, 50 }, 1440), QPointF(786, 72));
    EXPECT_EQ(BuddyLayout::agentBubbleOrigin({ 100, 50 }, 1440).x(), 114);
    // Neither side has room in a window of 300, so the left margin of 8 decides.
    EXPECT_EQ(BuddyLayout::agentBubbleOrigin({ 5, 50 }, 300).x(), 8);
    // A full drift moves the caption 20 points diagonally up and to the right, 14.1421 on each
    // axis, from its offset of (10, 14).
    const QPointF drifted = BuddyLayout::captionOrigin({ 100, 100 }, 1);
    EXPECT_NEAR(drifted.x(), 110 + 14.1421, 1e-3);
    EXPECT_NEAR(drifted.y(), 114 - 14.1421, 1e-3);
}

TEST(BuddyLayoutTest, ACaptionFlipsLeftAndStaysInTheWindow)
{
    const struct {
        double companionX;
        double width;
        double windowWidth;
        double x;
    } cases[] = {
        { 100, 250, 1920, 110 }, // fits on the right
        { 1580, 400, 1920, 1170 }, // mirrored: 1580 - 10 - 400
        { 1900, 400, 1920, 1490 }, // mirrored
        { 150, 400, 420, 8 }, // fits on neither side: kept 8 inside
        { 100, 250, 0, 110 }, // window not known yet
    };
    for (const auto& test : cases) {
        const QPointF companion(test.companionX, 500);
        // The unflipped origin goes in together with the companion, which is the axis to mirror
        // about. Only x may change; y stays at 500 + 14.
        const QPointF placed = BuddyLayout::keptInWindow(companion + QPointF(10, 14), companion, test.width, test.windowWidth);
        EXPECT_EQ(placed, QPointF(test.x, 514)) << test.companionX << " in " << test.windowWidth;
    }
}

TEST(OverlayBoundsTest, ShapesOfNoNumberAreRefusedAndFarOnesBroughtNear)
{
    const double nan = std::nan("");
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(OverlayBounds::fitted({ AnnotationShape::Circle { QRectF(nan, 0, 10, 10) } }));
    EXPECT_FALSE(OverlayBounds::fitted({ AnnotationShape::Arrow { { 0, 0 }, { infinity, 0 } } }));
    EXPECT_FALSE(OverlayBounds::fitted({ AnnotationShape::Underline { { 0, 0 }, nan } }));

    const double limit = OverlayBounds::coordinateLimit;
    // The edges are clamped, not the width: the right edge is -1e12 + 2e12 = 1e12, which becomes
    // the limit, and the top stays at 10.
    EXPECT_EQ(OverlayBounds::fitted({ AnnotationShape::Box { QRectF(-1e12, 10, 2e12, 1e300) } }),
              (AnnotationShape { AnnotationShape::Box { QRectF(QPointF(-limit, 10), QPointF(limit, limit)) } }));
    // An underline keeps its start and is shortened so that its end lands on the limit.
    EXPECT_EQ(OverlayBounds::fitted({ AnnotationShape::Underline { { 100, 5 }, 1e15 } }),
              (AnnotationShape { AnnotationShape::Underline { { 100, 5 }, limit - 100 } }));
    const AnnotationShape ordinary { AnnotationShape::Loop { QRectF(10, 20, 30, 40) } };
    EXPECT_EQ(OverlayBounds::fitted(ordinary), ordinary);
}

} // namespace
} // namespace velkin
