/*
 * Compares the notch outlines step by step with paths worked out by hand. Both silhouettes start
 * at the top left, run clockwise and close; the eared one adds a concave curve at each top corner,
 * so its body is narrower than its top. The other tests read single steps by index, so the order
 * of steps is part of what they rely on.
 */
#include "Core/Notch/NotchShapes.h"

#include "../HomeLayout/GeometryPrinters.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using Kind = ShapePath::Step::Kind;

// The radius of the bottom corners: how far the bottom-right curve starts
// above the bottom.
double bottomRadius(const ShapePath& path, const QRectF& rect)
{
    // Step 2 is the line down the right side, which ends where the corner curve begins. For
    // QRectF, bottom() is the top plus the height, so a line ending at 26 in a 40 high rectangle
    // gives 14.
    return rect.bottom() - path.steps[2].to.y();
}

TEST(NotchShapesTest, TheNotchSilhouetteIsSquareAtTheTopAndRoundedBelow)
{
    const QRectF rect(10, 0, 100, 40);
    const ShapePath path = NotchShapes::notchSilhouette(rect, 14);
    const QList<ShapePath::Step> expected {
        { Kind::Move, { 10, 0 }, {}, {} },
        { Kind::Line, { 110, 0 }, {}, {} },
        { Kind::Line, { 110, 26 }, {}, {} },
        { Kind::Quad, { 96, 40 }, { 110, 40 }, {} },
        { Kind::Line, { 24, 40 }, {}, {} },
        { Kind::Quad, { 10, 26 }, { 10, 40 }, {} },
        { Kind::Close, {}, {}, {} },
    };
    EXPECT_EQ(path.steps, expected);
}

TEST(NotchShapesTest, TheNotchSilhouettesRadiusShrinksToFitTheRectangle)
{
    struct Case {
        QRectF rect;
        double radius;
        double drawn;
    };
    // The radius is at most half the shorter side, so that two corners never overlap: 20 high
    // gives 10, and 12 wide gives 6.
    for (const Case& c : {
             Case { { 0, 0, 100, 20 }, 14, 10 },
             Case { { 0, 0, 12, 20 }, 14, 6 },
             Case { { 0, 0, 100, 40 }, 0, 0 },
         }) {
        EXPECT_EQ(bottomRadius(NotchShapes::notchSilhouette(c.rect, c.radius), c.rect), c.drawn)
            << ::testing::PrintToString(c.rect) << " radius " << c.radius;
    }
}

TEST(NotchShapesTest, TheEaredSilhouetteHangsANarrowerBodyFromAFullWidthTop)
{
    const ShapePath path = NotchShapes::earedSilhouette(QRectF(0, 0, 100, 32), 6, 12);
    // With ears of 6 the body runs from x = 6 to 94. Each ear bends around a control point on the
    // top edge, which makes it flare outwards, while the bottom corners bend around the body's own
    // corners.
    const QList<ShapePath::Step> expected {
        { Kind::Move, { 0, 0 }, {}, {} },
        { Kind::Line, { 100, 0 }, {}, {} },
        { Kind::Quad, { 94, 6 }, { 94, 0 }, {} },
        { Kind::Line, { 94, 20 }, {}, {} },
        { Kind::Quad, { 82, 32 }, { 94, 32 }, {} },
        { Kind::Line, { 18, 32 }, {}, {} },
        { Kind::Quad, { 6, 20 }, { 6, 32 }, {} },
        { Kind::Line, { 6, 6 }, {}, {} },
        { Kind::Quad, { 0, 0 }, { 6, 0 }, {} },
        { Kind::Close, {}, {}, {} },
    };
    EXPECT_EQ(path.steps, expected);
}

TEST(NotchShapesTest, TheEarsAndTheBottomRadiusShrinkInSmallRectangles)
{
    struct Case {
        QRectF rect;
        double ear;
        double bottom;
    };
    for (const Case& c : {
             // The pill's starting size: ears of half the height, the rest for the corners.
             Case { { 0, 0, 72, 8 }, 4, 4 },
             // Narrower than four ears.
             Case { { 0, 0, 16, 40 }, 4, 4 },
             // Lower than the bottom radius and the ear.
             Case { { 0, 0, 100, 15 }, 6, 9 },
         }) {
        // A width of 16 gives ears of 16 / 4 = 4 and a body 8 wide, which leaves 4 for each bottom
        // corner. At 15 high the ears keep their 6 and the corners get 15 - 6 = 9. Step 2 ends the
        // right ear and step 3 the right side.
        const ShapePath path = NotchShapes::earedSilhouette(c.rect, 6, 12);
        EXPECT_EQ(path.steps[2].to, QPointF(c.rect.right() - c.ear, c.ear)) << ::testing::PrintToString(c.rect);
        EXPECT_EQ(path.steps[3].to.y(), c.rect.bottom() - c.bottom) << ::testing::PrintToString(c.rect);
    }
}

} // namespace
} // namespace velkin
