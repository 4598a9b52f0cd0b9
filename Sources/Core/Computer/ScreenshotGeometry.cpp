#include "Core/Computer/ScreenshotGeometry.h"

#include <algorithm>
#include <cmath>

namespace velkin {

ScreenshotGeometry::ScreenshotGeometry(const QRectF& frame) : windowFrame(frame)
{
    const double longSide = std::max(frame.width(), frame.height());
    scale = longSide > 0 ? std::min(maximumLongSide / longSide, maximumScale) : 1;
}

QSizeF ScreenshotGeometry::pixelSize() const
{
    return { std::round(windowFrame.width() * scale), std::round(windowFrame.height() * scale) };
}

QRectF ScreenshotGeometry::pixels(const QRectF& rect) const
{
    const QRectF r = rect.normalized();
    return { std::round((r.x() - windowFrame.x()) * scale), std::round((r.y() - windowFrame.y()) * scale),
        std::round(r.width() * scale), std::round(r.height() * scale) };
}

QPointF ScreenshotGeometry::globalPoint(qint64 x, qint64 y) const
{
    return { windowFrame.x() + double(x) / scale, windowFrame.y() + double(y) / scale };
}

} // namespace velkin
