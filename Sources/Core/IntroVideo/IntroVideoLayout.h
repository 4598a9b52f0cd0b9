#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Where the intro video's bubble sits beside the pointer and how it follows
// it. Frames and points are in global screen points with y up, so a frame's
// `y()` is its bottom edge.
namespace velkin::IntroVideoLayout {

inline constexpr QSizeF bubbleSize { 330, 186 };
// From the pointer to the bubble's top-left corner: across, and down.
inline constexpr QPointF offset { 46, 43 };
inline constexpr double cornerRadius = 10;
inline constexpr double progressHeight = 3.5;
inline constexpr double countdownGap = 10;
inline constexpr double countdownHeight = 14;
inline constexpr double edgeMargin = 8;
inline constexpr double shadowInset = 16;

// Kept inside the screen by the margin, with room for the countdown below.
QRectF bubbleFrame(QPointF cursor, const QRectF& screenFrame);
// The window around the bubble, with room for its shadow and the countdown.
QRectF windowFrame(const QRectF& bubbleFrame);
// The share of the remaining way covered in `dt` seconds.
double followFraction(double dt);
// The next point on the way to `to`; snaps onto it within half a point.
QPointF follow(QPointF from, QPointF to, double dt);

} // namespace velkin::IntroVideoLayout
