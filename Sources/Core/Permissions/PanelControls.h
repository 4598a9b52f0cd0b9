#pragma once

#include <QSizeF>

// The sizes of the permission panel's small drawings, in points.
namespace velkin::PanelControls {

// The capsule button: its label (semibold) with this much space each side,
// at a fixed height; never stretched or squeezed.
inline constexpr double buttonLabelSize = 14.5;
inline constexpr double buttonSidePadding = 22.5;
inline constexpr double buttonHeight = 42.5;
// Glossy: a highlight stroked on the capsule inset, white fading from the
// top to clear at the middle; an inner and an outer border inside the edge.
inline constexpr double glossHighlightInset = 1.5;
inline constexpr double glossHighlightWidth = 1;
inline constexpr double glossHighlightOpacity = 0.9;
inline constexpr double glossInnerBorder = 1.25;
inline constexpr double glossOuterBorder = 0.75;
inline constexpr double mintBorder = 1;

// Three identical dashes in a row.
inline constexpr int dashCount = 3;
inline constexpr QSizeF dashSize { 23, 6 };
inline constexpr double dashSpacing = 4.5;
inline constexpr double dashHighlightInset = 1;
inline constexpr double dashHighlightWidth = 0.5;
inline constexpr double dashHighlightOpacity = 0.45;
inline constexpr double dashBorder = 1;
inline constexpr double dashesWidth = dashCount * dashSize.width() + (dashCount - 1) * dashSpacing;

// A cross of two round-capped strokes from (4, 4) to (12, 12) and from (12, 4) to (4, 12) in its box.
inline constexpr double closeBox = 16;
inline constexpr double closeInset = 4;
inline constexpr double closeStroke = 1.5;

// A filled circle with a heavy white check mark.
inline constexpr double checkBox = 13;
inline constexpr double checkGlyphSize = 7;

// The drag tile's texts and the icon on its row. A hint too wide for its
// one line is set smaller, down to `tileHintMinimumSize`, before it is cut.
inline constexpr double tileHintSize = 13;
inline constexpr double tileHintMinimumSize = 10;
inline constexpr double rowLabelSize = 15;
inline constexpr double rowIconSide = 21;

} // namespace velkin::PanelControls
