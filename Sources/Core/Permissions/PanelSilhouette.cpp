/*
 * Builds the outline as one closed path, clockwise from the top left, after limiting the two curve
 * sizes to the rectangle.
 */
#include "Core/Permissions/PanelSilhouette.h"

#include <algorithm>

namespace velkin {

ShapePath PanelSilhouette::path(const QRectF& rect, double ear, double bottomRadius)
{
    const double w = rect.width();
    const double h = rect.height();
    const double e = std::max(0.0, std::min({ w * 0.25, ear, h * 0.5 }));
    // Uses the already limited ear, so the sides never run upwards and the corners never cross. A
    // 20 by 10 rectangle with the default sizes gets e = 5 and b = 5.
    const double b = std::max(0.0, std::min({ h - e, (w - 2 * e) / 2, bottomRadius }));
    const double left = rect.left();
    const double right = rect.right();
    const double top = rect.top();
    const double bottom = rect.bottom();

    ShapePath outline;
    outline.moveTo({ left, top });
    outline.lineTo({ right, top });
    outline.quadTo({ right - e, top }, { right - e, top + e });
    outline.lineTo({ right - e, bottom - b });
    outline.quadTo({ right - e, bottom }, { right - e - b, bottom });
    outline.lineTo({ left + e + b, bottom });
    outline.quadTo({ left + e, bottom }, { left + e, bottom - b });
    outline.lineTo({ left + e, top + e });
    outline.quadTo({ left + e, top }, { left, top });
    outline.close();
    return outline;
}

} // namespace velkin
