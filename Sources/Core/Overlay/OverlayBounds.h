#pragma once

#include "Core/Annotations/Annotation.h"

#include <QPointF>

#include <optional>

// What the overlay accepts from outside: a reply, a tour or a flight may
// name points and sizes that are not numbers or lie absurdly far away.
namespace velkin::OverlayBounds {

// Far beyond any display, yet small enough that every point drawn from it
// stays well inside what the rasteriser handles.
inline constexpr double coordinateLimit = 16384;

bool isFinite(QPointF point);

// The shape with every coordinate and size kept within the limit; nothing
// when one is not a finite number.
std::optional<AnnotationShape> fitted(const AnnotationShape& shape);

} // namespace velkin::OverlayBounds
