#pragma once

#include "Core/Annotations/Annotation.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

// The polylines the companion traces for an annotation, so that the drawing
// looks hand-made. The wobble comes from a generator seeded per annotation
// (the overlay passes the hash of its id), so the same annotation is drawn
// the same way every time. All points are overlay-local (y down).
namespace velkin::OutlinePath {

using Polyline = QList<QPointF>;

// The width of a traced outline, in points.
inline constexpr double lineWidth = 3;
// How far a box stands off its rectangle on every side.
inline constexpr double boxGrowth = 6;
// How far the companion glides off the outline after drawing.
inline constexpr double glideDistance = 10;
// An underline gets one segment per 6 points; this many at most, which
// already looks smooth on any display, so that a huge width cannot make a
// huge outline.
inline constexpr int maximumUnderlineSegments = 1000;

QList<Polyline> polylines(const AnnotationShape& shape, quint64 seed);

// The first point of the first polyline; (0, 0) when there is none.
QPointF startPoint(const AnnotationShape& shape, quint64 seed);

// Where the companion glides after drawing a circle or a box: just outside
// the outline, two thirds along its last side. Nothing for other shapes.
std::optional<QPointF> glideEnd(const AnnotationShape& shape, quint64 seed);

// The companion's heading in degrees at the glide end.
std::optional<double> glideHeading(const AnnotationShape& shape, quint64 seed);

// The centre of the label: above the outline, below an underline, above an
// arrow's tail; kept 8 points inside the bounds.
QPointF labelCentre(const AnnotationShape& shape, quint64 seed, const QSizeF& labelSize, const QRectF& bounds);

} // namespace velkin::OutlinePath
