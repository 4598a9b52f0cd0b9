#include "Core/Motion/PlayTriangle.h"
#include "Core/Motion/ShapePath.h"

#include "../HomeLayout/GeometryPrinters.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velkin {

void PrintTo(const ShapePath::Step& step, std::ostream* out)
{
    static const char* const kinds[] = { "move", "line", "quad", "cubic", "close" };
    *out << kinds[int(step.kind)] << ' ';
    PrintTo(step.to, out);
}

namespace {

using Kind = ShapePath::Step::Kind;

// The share of the radius by which a quarter circle's cubic handles reach.
const double quarterHandle = 4.0 / 3.0 * std::tan(M_PI / 8);

TEST(ShapePathTest, ArcToRoundsACornerBetweenTheTwoLinesThatMeetThere)
{
    ShapePath path;
    path.moveTo({ 0, 0 });
    path.arcTo({ 10, 0 }, { 10, 10 }, 4);
    ASSERT_EQ(path.steps.size(), 3);
    EXPECT_EQ(path.steps[1], (ShapePath::Step { Kind::Line, { 6, 0 }, {}, {} }));
    EXPECT_EQ(path.steps[2].kind, Kind::Cubic);
    EXPECT_EQ(path.steps[2].to, QPointF(10, 4));
    EXPECT_EQ(path.steps[2].control1, QPointF(6 + 4 * quarterHandle, 0));
    EXPECT_EQ(path.steps[2].control2, QPointF(10, 4 - 4 * quarterHandle));
}

TEST(ShapePathTest, ArcToDrawsALineToTheCornerWithoutARadiusOrWithoutATurn)
{
    for (const auto& [next, radius] : { std::pair { QPointF(10, 10), 0.0 }, std::pair { QPointF(20, 0), 4.0 } }) {
        ShapePath path;
        path.moveTo({ 0, 0 });
        path.arcTo({ 10, 0 }, next, radius);
        ASSERT_EQ(path.steps.size(), 2);
        EXPECT_EQ(path.steps[1], (ShapePath::Step { Kind::Line, { 10, 0 }, {}, {} }));
    }
}

TEST(ShapePathTest, ARoundedRectangleKeepsItsCornersWithinHalfTheShorterSide)
{
    ShapePath path;
    path.addRoundedRect(QRectF(0, 0, 40, 10), 25);
    EXPECT_EQ(path.steps.first().to, QPointF(5, 0));
    EXPECT_EQ(path.steps[2].to, QPointF(40, 5));
    EXPECT_EQ(path.steps.last().kind, Kind::Close);
    EXPECT_EQ(path.currentPoint(), QPointF(5, 0));
}

TEST(ShapePathTest, ThePlayTriangleWithoutRoundingIsTheSharpTriangleStartedOnItsLeftEdge)
{
    const ShapePath path = PlayTriangle::path(QRectF(0, 0, 20, 20), 0);
    const QList<ShapePath::Step> expected {
        { Kind::Move, { 0, 10 }, {}, {} },
        { Kind::Line, { 0, 20 }, {}, {} },
        { Kind::Line, { 20, 10 }, {}, {} },
        { Kind::Line, { 0, 0 }, {}, {} },
        { Kind::Close, {}, {}, {} },
    };
    EXPECT_EQ(path.steps, expected);
}

TEST(ShapePathTest, ThePlayTriangleRoundsEachCornerOnBothOfItsSides)
{
    const ShapePath path = PlayTriangle::path(QRectF(0, 0, 20, 20), 2);
    ASSERT_EQ(path.steps.size(), 8);
    // The bottom-left corner lies between the left edge and the line to the
    // tip: its arc leaves the one and ends on the other.
    EXPECT_EQ(path.steps[1].to.x(), 0);
    EXPECT_LT(path.steps[1].to.y(), 20);
    const QPointF onSlope = path.steps[2].to;
    EXPECT_NEAR(onSlope.y(), 20 - onSlope.x() / 2, 1e-9);
    EXPECT_EQ(path.steps.last().kind, Kind::Close);
}

} // namespace
} // namespace velkin
