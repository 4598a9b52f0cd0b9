#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>

// How the screens are shown to the model: the size of each screenshot, the
// order of the screens and the sentence before each picture.
namespace velkin::ScreenshotPolicy {

// Every screenshot's longer side, in pixels, whatever the screen's density.
inline constexpr int longSide = 1280;
inline constexpr double jpegQuality = 0.8;

// The screenshot size of a screen of `points`: the longer side 1280, the
// other scaled to match and truncated. Nothing for a screen without area
// (or so thin that a side would be 0 pixels): there is nothing to show.
std::optional<QSize> pixelSize(QSizeF points);

// Whether a screen's frame (global screen points, y up) holds the pointer:
// the lower and left edges are inside, the upper and right ones outside.
bool holdsPointer(const QRectF& frame, QPointF pointer);

// The positions of `frames` in the order the model sees them: the screen
// under the pointer first, the others in their given order.
QList<qsizetype> cursorFirst(const QList<QRectF>& frames, QPointF pointer);

// The sentence the model reads before the screenshot at 1-based `position`
// of `count` screens.
QString label(int position, int count, bool isCursorScreen, QSize pixels);

} // namespace velkin::ScreenshotPolicy
