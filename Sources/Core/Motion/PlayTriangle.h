#pragma once

#include "Core/Motion/ShapePath.h"

#include <QRectF>

// The companion's newborn glyph: a right-pointing play mark whose left side
// is the rectangle's left edge and whose tip is the middle of its right
// edge, each corner rounded by a circle of the given radius.
namespace velkin::PlayTriangle {

ShapePath path(const QRectF& rect, double cornerRadius);

} // namespace velkin::PlayTriangle
