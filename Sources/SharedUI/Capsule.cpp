/*
 * Builds pill-shaped paths, rounding by half the shorter side.
 */
#include "SharedUI/Capsule.h"

#include <algorithm>

namespace velkin::Capsule {

QPainterPath path(const QRectF& rect)
{
    const double radius = std::min(rect.width(), rect.height()) / 2;
    QPainterPath capsule;
    capsule.addRoundedRect(rect, radius, radius);
    return capsule;
}

QPainterPath inside(const QRectF& rect, double lineWidth)
{
    // A stroke straddles its path, so this inset puts its outer edge on `rect`.
    const double half = lineWidth / 2;
    return path(rect.adjusted(half, half, -half, -half));
}

} // namespace velkin::Capsule
