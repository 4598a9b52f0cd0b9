#pragma once

#include <array>

// The four pulsing bars of the interview pill's icon, in points.
namespace velkin::StatusBars {

inline constexpr std::array<double, 4> base { 10, 16, 11, 7 };

// At `seconds` of a steady clock: each bar pulses between 45 % and all of
// its base height, out of step with the others, never below 3 points; the
// base heights, still, with reduced motion.
std::array<double, 4> heights(double seconds, bool reduceMotion);

} // namespace velkin::StatusBars
