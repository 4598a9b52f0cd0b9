#pragma once

#include "Core/Coordinates/DisplayCapture.h"

#include <QList>
#include <QPointF>
#include <QRectF>

#include <optional>

// The one converter between the three coordinate spaces that cross the
// modules that draw and point:
// - screenshot pixels: top-left origin of a capture's screenshot, y down;
// - global screen points: bottom-left origin of the main display, y up (a
//   capture's `displayFrame` is in this space);
// - overlay-local points: top-left origin of one display's overlay, y down.
// The desktop adapters meet a fourth: Qt's virtual desktop, with its origin
// at the top-left corner of the primary screen and y down.
namespace velkin::CoordinateMapper {

// How far inside the display's edges a rectangle is kept.
inline constexpr double annotationScreenPadding = 4;

// Whether the capture's screenshot and frame have positive, finite sizes.
// The conversions divide by them: with a degenerate capture they give
// infinite or NaN values, which nothing should try to draw or fly to.
bool isUsable(const DisplayCapture& capture);

// The capture a 1-based screen index means: that one when the index is in
// range, else the cursor screen's, else the first; nothing when empty.
std::optional<DisplayCapture> targetCapture(std::optional<int> screenIndex, const QList<DisplayCapture>& captures);

// Pixels are clamped into the screenshot first.
QPointF globalPoint(int screenshotX, int screenshotY, const DisplayCapture& capture);
QPointF overlayLocalPoint(int screenshotX, int screenshotY, const DisplayCapture& capture);

QPointF overlayLocalPoint(const QPointF& global, const QRectF& overlayFrame);

// A point or a screen's frame of Qt's virtual desktop (origin at its top
// left, y down) in global screen points (origin at the bottom left of the
// primary screen, y up), given the primary screen's frame in the virtual
// desktop; and back.
QPointF globalFromDesktop(const QPointF& desktop, const QRectF& primaryDesktopFrame);
QRectF globalFromDesktop(const QRectF& desktop, const QRectF& primaryDesktopFrame);
QPointF desktopFromGlobal(const QPointF& global, const QRectF& primaryDesktopFrame);
QRectF desktopFromGlobal(const QRectF& global, const QRectF& primaryDesktopFrame);

// Not clamped: a point off the display gives pixels outside the screenshot.
QPointF screenshotPoint(const QPointF& global, const DisplayCapture& capture);

// The scaled rectangle cut to the display inset by the padding; when nothing
// of it lies inside, the nearest 24 x 24 square inside instead.
QRectF overlayLocalRect(int screenshotX, int screenshotY, int width, int height, const DisplayCapture& capture);

} // namespace velkin::CoordinateMapper
