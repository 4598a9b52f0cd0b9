#pragma once

#include <QPainterPath>
#include <QRectF>

// Capsules: rectangles with fully rounded ends, the shape of the glass
// buttons, badges and dashes.
namespace velkin::Capsule {

QPainterPath path(const QRectF& rect);
// The capsule of `rect` shrunk by half of `lineWidth`, so that a line of that
// width drawn along it lies wholly inside the capsule's edge.
QPainterPath inside(const QRectF& rect, double lineWidth);

} // namespace velkin::Capsule
