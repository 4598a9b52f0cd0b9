/*
 * Builds the outline from fixed fractions of the rectangle, so it stretches with the rectangle in
 * both directions; each moveTo begins a separate stroke.
 */
#include "Core/HomeLayout/LogoOutline.h"

namespace velkin::LogoOutline {

ShapePath path(const QRectF& rect, bool isFlat)
{
    const double x = rect.left();
    const double y = rect.top();
    const double w = rect.width();
    const double h = rect.height();
    ShapePath outline;
    outline.moveTo({ x, y + 0.25 * h });
    outline.lineTo({ x + 0.25 * w, y + 0.25 * h });
    outline.lineTo({ x + 0.55 * w, rect.bottom() });
    outline.lineTo({ rect.right(), rect.bottom() });
    // Both forms run from 0.58 of the width to the right edge, so blinking changes the stroke's
    // height but not its span.
    if (isFlat) {
        outline.moveTo({ x + 0.58 * w, y + 0.22 * h });
        outline.lineTo({ rect.right(), y + 0.22 * h });
    } else {
        outline.moveTo({ x + 0.58 * w, y + 0.4 * h });
        outline.lineTo({ x + 0.79 * w, y });
        outline.lineTo({ rect.right(), y + 0.4 * h });
    }
    return outline;
}

} // namespace velkin::LogoOutline
