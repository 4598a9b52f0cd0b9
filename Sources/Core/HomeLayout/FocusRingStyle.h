#pragma once

namespace velkin {

// The ring drawn around whichever control the keyboard has reached, the same
// in every window: a light blue line just outside the control's edge.
namespace FocusRingStyle {

inline constexpr const char16_t* colorHex = u"#A2C4FA";
inline constexpr double width = 2;
// How far outside the control's edge the ring runs.
inline constexpr double outset = 2;

} // namespace FocusRingStyle

} // namespace velkin
