/*
 * Builds the chip's outline as one closed path, clockwise from the end of the top left corner: the
 * notch, then the corners, back to the start.
 */
#include "Onboarding/Tour/Views/ChipShape.h"

#include <algorithm>

namespace velkin::ChipShape {

QPainterPath path(const QRectF& rect, double notch, std::optional<double> radius)
{
    const QRectF body = rect.adjusted(0, notch, 0, 0);
    // Held between 0 and half the body's height: a 24 point body gives 12 by default or for a
    // radius of 40, and 0 for a negative one.
    const double c = std::max(0.0, std::min(body.height() / 2, radius.value_or(body.height() / 2)));
    const double d = 2 * c;
    QPainterPath path(QPointF(body.left() + c, body.top()));
    path.lineTo(body.center().x() - notch, body.top());
    // Both control points lie on the top edge, so the flanks leave it level and meet in a point.
    path.quadTo(QPointF(body.center().x() - notch / 3, body.top()), QPointF(body.center().x(), rect.top()));
    path.quadTo(QPointF(body.center().x() + notch / 3, body.top()), QPointF(body.center().x() + notch, body.top()));
    path.lineTo(body.right() - c, body.top());
    // Corners clockwise on screen (y grows downwards, so angles turn negative).
    path.arcTo(QRectF(body.right() - d, body.top(), d, d), 90, -90);
    path.lineTo(body.right(), body.bottom() - c);
    path.arcTo(QRectF(body.right() - d, body.bottom() - d, d, d), 0, -90);
    path.lineTo(body.left() + c, body.bottom());
    path.arcTo(QRectF(body.left(), body.bottom() - d, d, d), 270, -90);
    path.lineTo(body.left(), body.top() + c);
    path.arcTo(QRectF(body.left(), body.top(), d, d), 180, -90);
    path.closeSubpath();
    return path;
}

} // namespace velkin::ChipShape
