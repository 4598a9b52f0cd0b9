#pragma once

#include <QPointF>
#include <QSizeF>

// Where the companion goes on one display, in overlay-local points (origin
// at the display's top-left corner, y down).
namespace velkin::CompanionGeometry {

// How far the pointer may drift from where the companion parked before the
// companion follows it again.
inline constexpr double parkedTolerance = 4;
// A companion flown beside a point stays this far inside every edge.
inline constexpr double besideInset = 20;
// How far from its centre the companion's glyph and its glow reach, in any
// form and turn (the triangle's corners lie on a circle around it).
extern const double glyphReach;

// Beside the pointer tip: to its right and below it, but kept inside the
// display by the glyph's reach, so that near the display's right and bottom
// edges (and a seam with the next one) the glyph is drawn whole: each
// display draws only inside its own window.
QPointF restPoint(QPointF pointer, QSizeF display);

// Just right of and below `point`, at least `besideInset` inside the display.
QPointF besideTarget(QPointF point, QSizeF display);

// `point` kept within the display's edges.
QPointF clampedInto(QPointF point, QSizeF display);

// Where a companion coming home from another display appears: on the top
// edge, straight above the rest point.
QPointF homecomingEntry(QPointF rest, double displayWidth);

// Where the companion waits after tracing an outline that has no glide.
QPointF besideOutlineStart(QPointF start);

bool hasLeftParkedSpot(QPointF parkedAt, QPointF pointer);

} // namespace velkin::CompanionGeometry
