#pragma once

#include <QDateTime>

#include <array>

// The animated mark at the right end of the status pill, in points. The
// ticks follow the live audio level (a third or more is full height); the
// dots and the waveform follow only the time, read as seconds since
// 2001-01-01 UTC so that every pill drawn at one moment looks the same.
namespace velkin::NotchPillIcon {

inline constexpr double barWidth = 2;
inline constexpr double barSpacing = 2;
inline constexpr double dotSize = 3;
inline constexpr double dotSpacing = 3.5;
// The mark's centre, this far left of the content's right end.
inline constexpr double inset = 33;

// Four bars, 4 points at silence up to 4 + 8 x their weight.
std::array<double, 4> tickHeights(double level);
// Three dots, each between 0.35 and 1, a wave passing along them.
std::array<double, 3> dotOpacities(const QDateTime& date);
// Five bars between 3 and 10 points, rippling.
std::array<double, 5> waveHeights(const QDateTime& date);

} // namespace velkin::NotchPillIcon
