#pragma once

// The style art's blink when a style is picked; times are seconds since the
// pick.
namespace velkin::BlinkCurve {

inline constexpr double duration = 0.35;

// 1 open, 0 shut: shut by 0.08 s, open again by 0.15 s.
double eyeOpenness(double time);
// A 1 % dip after the eyes reopen.
double scale(double time);

} // namespace velkin::BlinkCurve
