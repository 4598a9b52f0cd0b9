#pragma once

#include <QPointF>

// Visual constants shared by every module that draws, in points.
namespace velkin::DesignTokens {

// The cursor companion's blue (also the default companion colour setting).
inline constexpr const char16_t* buddyBlueHex = u"#3380FF";
inline constexpr double panelCornerRadius = 14;
inline constexpr double bubbleCornerRadius = 6;
// The size of the companion's pointer shape.
inline constexpr double buddyTriangleSize = 16;
// The companion's tilt when resting beside the pointer, in degrees.
inline constexpr double buddyRestingRotationDegrees = -35;
// The companion's resting offset from the pointer.
inline constexpr QPointF buddyCursorOffset { 35, 25 };

} // namespace velkin::DesignTokens
