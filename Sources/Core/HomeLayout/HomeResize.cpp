#include "Core/HomeLayout/HomeResize.h"

#include "Core/HomeLayout/HomeLayout.h"

#include <algorithm>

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

// How far each edge handle stays from the ends of its edge, and the side of
// a corner handle; an edge handle is half a corner thick.
constexpr double cornerHandle = 16;
constexpr double edgeHandle = cornerHandle / 2;

QRectF centredAt(double x, double y, double width, double height)
{
    return { x - width / 2, y - height / 2, width, height };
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

QRectF handleFrame(Edge edge, double windowWidth, const QSizeF& body, double neckHeight)
{
    const double sideHeight = std::max(body.height() - 2 * cornerHandle, 0.0);
    const double bottomWidth = std::max(body.width() - 2 * cornerHandle, 0.0);
    const double bottom = neckHeight + body.height();
    switch (edge) {
    case Edge::Left:
        return centredAt(edgeHandle / 2, neckHeight + body.height() / 2, edgeHandle, sideHeight);
    case Edge::Right:
        return centredAt(windowWidth - edgeHandle / 2, neckHeight + body.height() / 2, edgeHandle, sideHeight);
    case Edge::Bottom:
        return centredAt(windowWidth / 2, bottom - edgeHandle / 2, bottomWidth, edgeHandle);
    case Edge::BottomLeft:
        return centredAt(cornerHandle / 2, bottom - cornerHandle / 2, cornerHandle, cornerHandle);
    case Edge::BottomRight:
        return centredAt(windowWidth - cornerHandle / 2, bottom - cornerHandle / 2, cornerHandle, cornerHandle);
    }
    return {};
}

} // namespace velkin::HomeResize
