/*
 * Covers the three parts of resizing the home window by hand: where the handles lie, what size a
 * drag gives, and which part of that size is kept when it ends. Sizes and offsets are plain
 * values, so no window is needed.
 */
#include "Core/HomeLayout/HomeResize.h"

#include "GeometryPrinters.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using Edge = HomeResize::Edge;

TEST(HomeResizeTest, SidewaysDragsCountTwiceAndDownwardDragsGrowTheHeight)
{
    // The pointer moves 10 left and, with y pointing up, 20 down. The left edge gives 1254 + 2 *
    // 10 = 1274, the right edge 1254 - 20 = 1234, and the bottom 711 + 20 = 731, counted once.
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
    // An axis the edge does not move keeps its saved value, or the default 711 high when nothing
    // is saved, even if the shown size differs. Dragging the right edge at 1100 x 700 thus commits
    // 1100 x 711.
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

TEST(HomeResizeTest, HandlesLineTheBodyAndLeaveTheCornersToTheCornerHandles)
{
    // A 1254 x 711 body under a 30-point neck, in a window as wide as the body.
    const QSizeF body(1254, 711);
    // Corners are 16 square and edges 8 thick. The left handle starts at 30 + 16 = 46 and is 711 -
    // 32 = 679 high; the bottom one starts at 30 + 711 - 8 = 733. For the 20-point body below, 20
    // - 32 is held at 0.
    const struct {
        Edge edge;
        QRectF frame;
    } cases[] = {
        { Edge::Left, QRectF(0, 46, 8, 679) },
        { Edge::Right, QRectF(1246, 46, 8, 679) },
        { Edge::Bottom, QRectF(16, 733, 1222, 8) },
        { Edge::BottomLeft, QRectF(0, 725, 16, 16) },
        { Edge::BottomRight, QRectF(1238, 725, 16, 16) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(HomeResize::handleFrame(c.edge, 1254, body, 30), c.frame) << int(c.edge);
    // A body smaller than two corners has empty edge handles, never negative ones.
    EXPECT_EQ(HomeResize::handleFrame(Edge::Left, 20, QSizeF(20, 20), 0).height(), 0);
}

} // namespace
} // namespace velkin
