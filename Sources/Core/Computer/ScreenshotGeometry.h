#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace velkin {

// A read window's frame on screen (points, top-left origin) and the scale of
// its screenshot: the longer side is 1280 pixels, at most 2 pixels a point.
struct ScreenshotGeometry {
    static constexpr double maximumLongSide = 1280;
    static constexpr double maximumScale = 2;

    QRectF windowFrame;
    // Screenshot pixels per point.
    double scale = 1;

    explicit ScreenshotGeometry(const QRectF& windowFrame);

    bool operator==(const ScreenshotGeometry&) const = default;

    // Rounded to whole pixels, halves away from zero.
    QSizeF pixelSize() const;
    // A screen rectangle in whole pixels of the screenshot.
    QRectF pixels(const QRectF& rect) const;
    // The screen point of a screenshot pixel, not rounded.
    QPointF globalPoint(qint64 x, qint64 y) const;
};

} // namespace velkin
