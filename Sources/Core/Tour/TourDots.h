#pragma once

#include <utility>

// The tour card's progress dots along x, the row centred on 0, in points,
// and the pill that slides between them.
namespace velkin::TourDots {

inline constexpr double spacing = 17;
inline constexpr double pillWidth = 22;
inline constexpr double pillHeight = 5;

enum class Look { Upcoming, Visited, Current };

// Evenly spaced centres, index 3 in the middle.
double centreX(int index);
// Each position a 7-point slot, the current one a 22-point slot, 10 points
// between slots.
double dotCentreX(int index, int current);
Look look(int index, int current);
// The pill's x-range `seconds` after the current dot moved from `from` to
// `to`: it stretches over both, then contracts onto the new one.
std::pair<double, double> pill(int from, int to, double seconds, bool reduceMotion);

} // namespace velkin::TourDots
