#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

// Resizing the home body by its handles. The body stays centred on the screen
// and its top stays at the screen's top, so there is no top edge and a
// sideways drag changes the width twice as much as the pointer moves.
namespace velkin::HomeResize {

enum class Edge { Left, Right, Bottom, BottomLeft, BottomRight };

// The size for a pointer that moved `pointerDelta` (screen coordinates, y up)
// since the drag began. Not clamped: the caller passes it to
// `HomeGeometry::with`, which applies the minimum and the screen.
QSizeF size(const QSizeF& from, Edge edge, const QPointF& pointerDelta);

// The size to save when the drag ends: the axes the edge moves take the size
// on screen; the other axis keeps what was saved before (the default body
// size when nothing was), even where the screen clamped it meanwhile.
QSizeF committed(const QSizeF& shown, Edge edge, const std::optional<QSizeF>& savedBefore);

// The handle's hit area in the window (origin at its top-left, y down) of a
// window `windowWidth` wide whose body hangs `neckHeight` below its top. The
// edges stop short of the corners, whose square handles fill the gap.
QRectF handleFrame(Edge edge, double windowWidth, const QSizeF& body, double neckHeight);

} // namespace velkin::HomeResize
