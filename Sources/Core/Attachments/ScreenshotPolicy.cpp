#include "Core/Attachments/ScreenshotPolicy.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace velkin::ScreenshotPolicy {

std::optional<QSize> pixelSize(QSizeF points)
{
    const double w = points.width();
    const double h = points.height();
    if (!std::isfinite(w) || !std::isfinite(h) || w <= 0 || h <= 0)
        return std::nullopt;
    const QSize size = w < h ? QSize(int(w / h * longSide), longSide) : QSize(longSide, int(longSide / (w / h)));
    if (size.isEmpty())
        return std::nullopt;
    return size;
}

bool holdsPointer(const QRectF& frame, QPointF pointer)
{
    // y() is the bottom edge in this space.
    return pointer.x() >= frame.x() && pointer.x() < frame.x() + frame.width()
        && pointer.y() >= frame.y() && pointer.y() < frame.y() + frame.height();
}

QList<qsizetype> cursorFirst(const QList<QRectF>& frames, QPointF pointer)
{
    QList<qsizetype> order(frames.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_partition(order.begin(), order.end(), [&](qsizetype i) { return holdsPointer(frames[i], pointer); });
    return order;
}

QString label(int position, int count, bool isCursorScreen, QSize pixels)
{
    const QString dimensions = QStringLiteral("(image dimensions: %1x%2 pixels)").arg(pixels.width()).arg(pixels.height());
    if (count == 1)
        return QStringLiteral("user's screen (cursor is here) ") + dimensions;
    const QString screen = QStringLiteral("screen %1 of %2 — ").arg(position).arg(count);
    if (isCursorScreen)
        return screen + QStringLiteral("cursor is on this screen (primary focus) ") + dimensions;
    return screen + QStringLiteral("secondary screen ") + dimensions;
}

} // namespace velkin::ScreenshotPolicy
