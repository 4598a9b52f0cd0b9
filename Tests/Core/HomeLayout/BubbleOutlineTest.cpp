/*
 * Compares a chat bubble's path, step by step, with known coordinates: the plain rounded rectangle
 * comes first, and a tailed bubble appends one more closed figure, which is cut out by its
 * position in the step list.
 */
#include "Core/HomeLayout/BubbleOutline.h"

#include "GeometryPrinters.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using BubbleOutline::Tail;
using Kind = ShapePath::Step::Kind;

// The steps after the rounded rectangle's own figure: the tail.
QList<ShapePath::Step> tailSteps(const ShapePath& path)
{
    // Only this figure's number of steps is used, to find where the body ends, so the tail has to
    // come after it in the path.
    ShapePath body;
    body.addRoundedRect(QRectF(100, 50, 200, 40), 14);
    return path.steps.mid(body.steps.size());
}

TEST(BubbleOutlineTest, OnlyATailedBubbleCurlsPastTheBottomCornerOnItsSide)
{
    const QRectF rect(100, 50, 200, 40);
    using Step = ShapePath::Step;
    // The rectangle ends at x 100 and 300 and y 90, so each tip lies 5 outside and 2 below: (95,
    // 92) and (305, 92). The right tail mirrors the left about x = 200 with its points reversed,
    // which keeps the winding the same.
    const struct {
        Tail tail;
        QList<Step> steps;
    } cases[] = {
        { Tail::None, {} },
        { Tail::Left,
            {
                Step { Kind::Move, QPointF(116, 89) },
                Step { Kind::Quad, QPointF(95, 92), QPointF(106, 91) },
                Step { Kind::Quad, QPointF(106, 78), QPointF(104, 89) },
                Step { Kind::Close },
            } },
        { Tail::Right,
            {
                Step { Kind::Move, QPointF(294, 78) },
                Step { Kind::Quad, QPointF(305, 92), QPointF(296, 89) },
                Step { Kind::Quad, QPointF(284, 89), QPointF(294, 91) },
                Step { Kind::Close },
            } },
    };
    for (const auto& c : cases) {
        const auto path = BubbleOutline::path(rect, c.tail);
        ASSERT_EQ(path.steps.front().kind, Kind::Move);
        EXPECT_EQ(tailSteps(path), c.steps) << int(c.tail);
    }
}

} // namespace
} // namespace velkin
