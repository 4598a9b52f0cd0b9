#include "Core/HomeLayout/HomeResize.h"

#include "Core/HomeLayout/HomeLayout.h"

namespace velkin::HomeResize {

namespace {

bool movesWidth(Edge edge)
{
    return edge != Edge::Bottom;
}

bool movesHeight(Edge edge)
{
    return edge != Edge::Left && edge != Edge::Right;
}

} // namespace

QSizeF size(const QSizeF& from, Edge edge, const QPointF& pointerDelta)
{
    double width = from.width();
    if (edge == Edge::Left || edge == Edge::BottomLeft)
        width -= 2 * pointerDelta.x();
    else if (edge == Edge::Right || edge == Edge::BottomRight)
        width += 2 * pointerDelta.x();
    // Dragging down is a negative delta in y-up space and makes the body taller.
    const double height = movesHeight(edge) ? from.height() - pointerDelta.y() : from.height();
    return { width, height };
}

QSizeF committed(const QSizeF& shown, Edge edge, const std::optional<QSizeF>& savedBefore)
{
    const QSizeF saved = savedBefore.value_or(HomeLayout::bodySize);
    return { movesWidth(edge) ? shown.width() : saved.width(), movesHeight(edge) ? shown.height() : saved.height() };
}

} // namespace velkin::HomeResize
