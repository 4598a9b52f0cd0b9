#pragma once

#include "Core/Motion/ShapePath.h"

#include <QRectF>

// A chat bubble: a rounded rectangle and, on the last bubble of a group, a
// tail that curls out of the bottom corner on the speaker's side, 5 points
// past the side and 2 below the bottom. Fill with the non-zero rule.
namespace velkin::BubbleOutline {

enum class Tail { None, Left, Right };

ShapePath path(const QRectF& rect, Tail tail);

} // namespace velkin::BubbleOutline
