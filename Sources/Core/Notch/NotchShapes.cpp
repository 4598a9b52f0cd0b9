/*
 * Traces both outlines from the top-left corner along the top, down the right side, back along the
 * bottom and up the left. Radii are cut to what the rectangle can hold before anything is drawn,
 * so opposite curves may meet but do not cross. The curves are quadratic, each with its control
 * point on the corner it rounds.
 */
#include "Core/Notch/NotchShapes.h"

#include <algorithm>

namespace velkin::NotchShapes {

ShapePath notchSilhouette(const QRectF& rect, double cornerRadius)
{
    const double r = std::min(rect.width() * 0.5, std::min(rect.height() * 0.5, cornerRadius));
    ShapePath outline;
    outline.moveTo(rect.topLeft());
    outline.lineTo(rect.topRight());
    outline.lineTo({ rect.right(), rect.bottom() - r });
    outline.quadTo(rect.bottomRight(), { rect.right() - r, rect.bottom() });
    outline.lineTo({ rect.left() + r, rect.bottom() });
    outline.quadTo(rect.bottomLeft(), { rect.left(), rect.bottom() - r });
    outline.close();
    return outline;
}

ShapePath earedSilhouette(const QRectF& rect, double ear, double bottomRadius)
{
    // The ear is settled first because the bottom radius gets only the height left under it. For
    // 72 x 8 with an ear of 6 and a radius of 12, both come out as 4 and the straight sides shrink
    // to nothing.
    const double e = std::max(std::min(rect.height() * 0.5, std::min(rect.width() * 0.25, ear)), 0.0);
    const double b
        = std::max(std::min(rect.height() - e, std::min((rect.width() - 2 * e) * 0.5, bottomRadius)), 0.0);
    const double left = rect.left() + e;
    const double right = rect.right() - e;
    ShapePath outline;
    outline.moveTo(rect.topLeft());
    outline.lineTo(rect.topRight());
    // The control point lies where the body's side would meet the top edge, which bends the ear
    // inwards.
    outline.quadTo({ right, rect.top() }, { right, rect.top() + e });
    outline.lineTo({ right, rect.bottom() - b });
    outline.quadTo({ right, rect.bottom() }, { right - b, rect.bottom() });
    outline.lineTo({ left + b, rect.bottom() });
    outline.quadTo({ left, rect.bottom() }, { left, rect.bottom() - b });
    outline.lineTo({ left, rect.top() + e });
    outline.quadTo({ left, rect.top() }, rect.topLeft());
    outline.close();
    return outline;
}

} // namespace velkin::NotchShapes
