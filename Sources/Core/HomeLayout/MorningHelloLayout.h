#pragma once

// The morning greeting card under the notch, in points.
namespace velkin::MorningHelloLayout {

inline constexpr double width = 340;
inline constexpr double bodyHeight = 244;
inline constexpr double cornerRadius = 18;
inline constexpr double padding = 12;
inline constexpr double buttonWidth = width - 2 * padding;
// The agents' faces on the card, and how far neighbours overlap.
inline constexpr double faceSize = 28;
inline constexpr double faceOverlap = 8;

} // namespace velkin::MorningHelloLayout
