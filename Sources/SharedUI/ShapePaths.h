#pragma once

#include "Core/Motion/ShapePath.h"

#include <QPainterPath>

// The outlines of the core's shape rules as painter paths.
namespace velkin::ShapePaths {

// Filled with the non-zero rule, so that overlapping figures join.
QPainterPath painterPath(const ShapePath& shape);

// A rectangle with every corner rounded by `radius`.
QPainterPath roundedRect(const QRectF& rect, double radius);

} // namespace velkin::ShapePaths
