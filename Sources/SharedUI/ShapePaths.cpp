/*
 * Replays a shape's steps, in order, as the matching QPainterPath calls.
 */
#include "SharedUI/ShapePaths.h"

namespace velkin::ShapePaths {

QPainterPath painterPath(const ShapePath& shape)
{
    QPainterPath path;
    // A fresh QPainterPath fills odd-even, which would leave holes where figures overlap.
    path.setFillRule(Qt::WindingFill);
    for (const ShapePath::Step& step : shape.steps) {
        switch (step.kind) {
        case ShapePath::Step::Kind::Move:
            path.moveTo(step.to);
            break;
        case ShapePath::Step::Kind::Line:
            path.lineTo(step.to);
            break;
        case ShapePath::Step::Kind::Quad:
            path.quadTo(step.control1, step.to);
            break;
        case ShapePath::Step::Kind::Cubic:
            path.cubicTo(step.control1, step.control2, step.to);
            break;
        case ShapePath::Step::Kind::Close:
            // Draws back to the start of the figure; the current point is then (0, 0), so the next
            // figure needs its own Move.
            path.closeSubpath();
            break;
        }
    }
    return path;
}

QPainterPath roundedRect(const QRectF& rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

} // namespace velkin::ShapePaths
