#include "Core/HomeLayout/HomeResize.h"

#include "GeometryPrinters.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using Edge = HomeResize::Edge;

TEST(HomeResizeTest, SidewaysDragsCountTwiceAndDownwardDragsGrowTheHeight)
{
    const QSizeF from(1254, 711);
    const QPointF leftAndDown(-10, -20);
    const struct {
        Edge edge;
        QSizeF size;
    } cases[] = {
        { Edge::Left, QSizeF(1274, 711) },
        { Edge::Right, QSizeF(1234, 711) },
        { Edge::Bottom, QSizeF(1254, 731) },
        { Edge::BottomLeft, QSizeF(1274, 731) },
        { Edge::BottomRight, QSizeF(1234, 731) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(HomeResize::size(from, c.edge, leftAndDown), c.size) << int(c.edge);
}

TEST(HomeResizeTest, CommitsOnlyTheAxesTheEdgeMoves)
{
    const struct {
        QSizeF shown;
        Edge edge;
        std::optional<QSizeF> saved;
        QSizeF committed;
    } cases[] = {
        { QSizeF(1100, 700), Edge::Right, std::nullopt, QSizeF(1100, 711) },
        { QSizeF(1100, 700), Edge::Bottom, QSizeF(1300, 650), QSizeF(1300, 700) },
        { QSizeF(1100, 700), Edge::BottomLeft, QSizeF(1300, 650), QSizeF(1100, 700) },
        { QSizeF(1100, 700), Edge::Left, QSizeF(1300, 650), QSizeF(1100, 650) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(HomeResize::committed(c.shown, c.edge, c.saved), c.committed) << int(c.edge);
}

} // namespace
} // namespace velkin
