#include "Core/Coordinates/CoordinateMapper.h"

#include <algorithm>
#include <cmath>

namespace velkin::CoordinateMapper {

namespace {

struct Scale {
    double x;
    double y;
};

Scale scaleOf(const DisplayCapture& capture)
{
    return { capture.displayFrame.width() / capture.screenshotPixelSize.width(),
             capture.displayFrame.height() / capture.screenshotPixelSize.height() };
}

bool isPositiveFinite(double value)
{
    return std::isfinite(value) && value > 0;
}

} // namespace

bool isUsable(const DisplayCapture& capture)
{
    return isPositiveFinite(capture.screenshotPixelSize.width()) && isPositiveFinite(capture.screenshotPixelSize.height())
        && isPositiveFinite(capture.displayFrame.width()) && isPositiveFinite(capture.displayFrame.height())
        && std::isfinite(capture.displayFrame.x()) && std::isfinite(capture.displayFrame.y());
}

std::optional<DisplayCapture> targetCapture(std::optional<int> screenIndex, const QList<DisplayCapture>& captures)
{
    if (screenIndex && *screenIndex >= 1 && *screenIndex <= captures.size())
        return captures[*screenIndex - 1];
    if (captures.isEmpty())
        return std::nullopt;
    const auto cursor = std::find_if(captures.begin(), captures.end(),
                                     [](const DisplayCapture& capture) { return capture.isCursorScreen; });
    return cursor != captures.end() ? *cursor : captures.first();
}

QPointF globalPoint(int screenshotX, int screenshotY, const DisplayCapture& capture)
{
    const auto [sx, sy] = scaleOf(capture);
    const QRectF& frame = capture.displayFrame;
    const double x = std::min(std::max(double(screenshotX), 0.0), capture.screenshotPixelSize.width());
    const double y = std::min(std::max(double(screenshotY), 0.0), capture.screenshotPixelSize.height());
    return { frame.x() + x * sx, frame.y() + frame.height() - y * sy };
}

QPointF overlayLocalPoint(int screenshotX, int screenshotY, const DisplayCapture& capture)
{
    const QPointF global = globalPoint(screenshotX, screenshotY, capture);
    const QRectF& frame = capture.displayFrame;
    return { global.x() - frame.x(), frame.y() + frame.height() - global.y() };
}

QPointF overlayLocalPoint(const QPointF& global, const QRectF& overlayFrame)
{
    return { global.x() - overlayFrame.x(), overlayFrame.y() + overlayFrame.height() - global.y() };
}

QPointF globalFromDesktop(const QPointF& desktop, const QRectF& primaryDesktopFrame)
{
    return { desktop.x() - primaryDesktopFrame.x(), primaryDesktopFrame.bottom() - desktop.y() };
}

QRectF globalFromDesktop(const QRectF& desktop, const QRectF& primaryDesktopFrame)
{
    return { desktop.x() - primaryDesktopFrame.x(), primaryDesktopFrame.bottom() - desktop.bottom(), desktop.width(),
             desktop.height() };
}

// Mirroring y about the primary screen's middle is its own inverse; only the
// shift of x changes sign.
QPointF desktopFromGlobal(const QPointF& global, const QRectF& primaryDesktopFrame)
{
    return { global.x() + primaryDesktopFrame.x(), primaryDesktopFrame.bottom() - global.y() };
}

QRectF desktopFromGlobal(const QRectF& global, const QRectF& primaryDesktopFrame)
{
    return { global.x() + primaryDesktopFrame.x(), primaryDesktopFrame.bottom() - global.bottom(), global.width(),
             global.height() };
}

QPointF screenshotPoint(const QPointF& global, const DisplayCapture& capture)
{
    const QRectF& frame = capture.displayFrame;
    const QSizeF& pixels = capture.screenshotPixelSize;
    return { (global.x() - frame.x()) * pixels.width() / frame.width(),
             (frame.height() - (global.y() - frame.y())) * pixels.height() / frame.height() };
}

QRectF overlayLocalRect(int screenshotX, int screenshotY, int width, int height, const DisplayCapture& capture)
{
    const auto [sx, sy] = scaleOf(capture);
    const QRectF scaled = QRectF(screenshotX * sx, screenshotY * sy, width * sx, height * sy).normalized();
    const double padding = annotationScreenPadding;
    const QRectF bounds(padding, padding, capture.displayFrame.width() - 2 * padding,
                        capture.displayFrame.height() - 2 * padding);

    const double left = std::max(scaled.left(), bounds.left());
    const double top = std::max(scaled.top(), bounds.top());
    const double right = std::min(scaled.right(), bounds.right());
    const double bottom = std::min(scaled.bottom(), bounds.bottom());
    if (right > left && bottom > top)
        return QRectF(QPointF(left, top), QPointF(right, bottom));

    constexpr double side = 24;
    return QRectF(std::min(bounds.right() - side, std::max(scaled.left(), bounds.left())),
                  std::min(bounds.bottom() - side, std::max(scaled.top(), bounds.top())), side, side);
}

} // namespace velkin::CoordinateMapper
