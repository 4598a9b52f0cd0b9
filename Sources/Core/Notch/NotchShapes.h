#pragma once

#include "Core/Motion/ShapePath.h"

#include <QRectF>

// The black outlines of the notch views, for a rectangle (y down). The notch
// silhouette is square at the top, where it meets the screen's edge, and
// rounded at its two bottom corners. The eared silhouette is the same
// hanging body, narrower by `ear` on each side, whose top edge flares out
// into the full width through two small concave ears; a view that wants a
// body of width W draws it 2 x `ear` wider.
namespace velkin::NotchShapes {

// The radii the views draw with.
inline constexpr double dropTargetRadius = 14;
inline constexpr double introBarRadius = 9;
inline constexpr double peekRadius = 18;
inline constexpr double badgeSceneRadius = 10;
inline constexpr double ear = 6;
inline constexpr double pillBottomRadius = 12;
inline constexpr double textBoxBottomRadius = 16;

// The radius is held to half the height, then to half the width.
ShapePath notchSilhouette(const QRectF& rect, double cornerRadius);

// The ear is held to a quarter of the width and half the height; the bottom
// radius to half the body's width and to the height under the ears.
ShapePath earedSilhouette(const QRectF& rect, double ear, double bottomRadius);

} // namespace velkin::NotchShapes
