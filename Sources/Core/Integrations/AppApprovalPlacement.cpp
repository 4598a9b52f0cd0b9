#include "Core/Integrations/AppApprovalPlacement.h"

#include <algorithm>

namespace velkin::AppApprovalPlacement {

namespace {

// Left and bottom edges inside, right and top edges outside.
bool contains(const QRectF& frame, const QPointF& point)
{
    return point.x() >= frame.x() && point.x() < frame.x() + frame.width() && point.y() >= frame.y()
        && point.y() < frame.y() + frame.height();
}

QRectF target(const QSizeF& size, const QPointF& pointer, const QList<Display>& displays)
{
    if (displays.isEmpty())
        return QRectF(QPointF(0, 0), size);
    const auto under = std::find_if(
        displays.cbegin(), displays.cend(), [&](const Display& display) { return contains(display.frame, pointer); });
    return (under == displays.cend() ? displays.first() : *under).visible;
}

} // namespace

QPointF origin(const QSizeF& size, const QPointF& pointer, const QList<Display>& displays)
{
    const QRectF area = target(size, pointer, displays);
    // std::clamp would be undefined for a panel larger than the area; the
    // upper limit wins instead.
    const double x = std::min(std::max(pointer.x() + pointerGap, area.x()), area.x() + area.width() - size.width());
    const double y = std::min(std::max(pointer.y() - pointerGap - size.height(), area.y()),
        area.y() + area.height() - size.height());
    return { x, y };
}

} // namespace velkin::AppApprovalPlacement
