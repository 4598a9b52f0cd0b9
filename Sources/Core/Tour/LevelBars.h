#pragma once

#include <QList>

// The sixteen bars of the microphone card's level meter, in points: the
// middle pair reaches the peak height at full level, and the spread widens
// as the level rises.
namespace velkin::LevelBars {

inline constexpr int count = 16;
inline constexpr double restHeight = 25;
inline constexpr double peakHeight = 64;
inline constexpr double width = 9;
// Between the starts of two bars.
inline constexpr double pitch = 15;

// For a level from 0 to 1 (clamped).
QList<double> heights(double level);
bool isLit(double height);
// The level above which a bar (0 to 15) is lit; above 1 for a bar that no
// level lights.
double litAbove(int bar);

} // namespace velkin::LevelBars
