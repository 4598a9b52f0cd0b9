#pragma once

#include <algorithm>
#include <array>

namespace velkin {

// The glossy light-blue capsule behind buttons that several windows share.
namespace GlassInk {

// Deep indigo.
inline constexpr const char16_t* outlineHex = u"#221989";

struct Stop {
    double position;
    const char16_t* hex;
};
// From the capsule's top edge to its bottom edge.
inline constexpr std::array<Stop, 4> fillStops { {
    { 0, u"#D8E7FD" },
    { 0.28, u"#A8C8FC" },
    { 0.72, u"#97C4F4" },
    { 1, u"#89B3DB" },
} };

// The flat fill of a button drawn disabled, without sheen or outline.
inline constexpr const char16_t* disabledFillHex = u"#8899B0";

// Enabled: a sheen stroked on the capsule inset by `sheenInset`, white at
// `sheenTopOpacity` at the top fading to clear at the middle, then a border
// inside the capsule's edge in the outline colour.
inline constexpr double sheenInset = 1.5;
inline constexpr double sheenWidth = 1;
inline constexpr double sheenTopOpacity = 0.9;
inline constexpr double outlineWidth = 1;

} // namespace GlassInk

// A button on a glass capsule: the label centred on the capsule, the whole
// scaled by a hover factor about its centre. A disabled look does not stop
// presses; callers disable the button itself where it must not act.
namespace GlassButtonStyle {

inline constexpr double defaultHeight = 42;
// Points, semibold.
inline constexpr double labelSize = 14.5;
inline constexpr const char16_t* labelHex = u"#000000";
inline constexpr const char16_t* disabledLabelHex = u"#364457";
// Changes of the hover factor ease out over this many seconds; nothing else animates.
inline constexpr double hoverDuration = 0.15;
// The least room between a label and either end of its capsule, so that the
// label never reaches the rounded outline.
inline constexpr double labelInset = 16;

// A capsule's width: the one it was designed with, grown where a label
// `labelWidth` wide (in the pinned font, wider than the one the design
// measured) would otherwise come nearer its ends than `labelInset`.
inline double fittedWidth(double designed, double labelWidth)
{
    return std::max(designed, labelWidth + 2 * labelInset);
}

} // namespace GlassButtonStyle

} // namespace velkin
