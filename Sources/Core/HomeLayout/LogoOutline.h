#pragma once

#include "Core/Motion/ShapePath.h"

#include <QRectF>

// The sidebar's logo: a low line that climbs to a long base, and beside it a
// peak, or while it blinks a level line. Two open strokes, never filled.
namespace velkin::LogoOutline {

ShapePath path(const QRectF& rect, bool isFlat);

} // namespace velkin::LogoOutline
