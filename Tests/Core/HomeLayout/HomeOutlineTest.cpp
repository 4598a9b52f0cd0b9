#include "Core/HomeLayout/HomeOutline.h"

#include "GeometryPrinters.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using Kind = ShapePath::Step::Kind;

// The figures of a path, each as its list of steps from a move.
QList<QList<ShapePath::Step>> figures(const ShapePath& path)
{
    QList<QList<ShapePath::Step>> result;
    for (const ShapePath::Step& step : path.steps) {
        if (step.kind == Kind::Move)
            result.append(QList<ShapePath::Step>());
        result.last().append(step);
    }
    return result;
}

TEST(HomeOutlineTest, ABodyUnderANeckWithAFilletOnEachSide)
{
    const auto parts = figures(HomeOutline::path(QRectF(0, 0, 300, 120), 100, 30));
    ASSERT_EQ(parts.size(), 4);
    // The body starts after its top-left corner's rounding, under the neck.
    EXPECT_EQ(parts[0].first().to, QPointF(25, 30));
    const QList<ShapePath::Step> neck {
        { Kind::Move, { 100, 0 }, {}, {} },
        { Kind::Line, { 200, 0 }, {}, {} },
        { Kind::Line, { 200, 31 }, {}, {} },
        { Kind::Line, { 100, 31 }, {}, {} },
        { Kind::Close, {}, {}, {} },
    };
    EXPECT_EQ(parts[1], neck);
    const QList<ShapePath::Step> leftFillet {
        { Kind::Move, { 100, 21 }, {}, {} },
        { Kind::Line, { 100, 30 }, {}, {} },
        { Kind::Line, { 91, 30 }, {}, {} },
        { Kind::Quad, { 100, 21 }, { 100, 30 }, {} },
        { Kind::Close, {}, {}, {} },
    };
    EXPECT_EQ(parts[2], leftFillet);
    EXPECT_EQ(parts[3][2].to, QPointF(209, 30));
}

} // namespace
} // namespace velkin
