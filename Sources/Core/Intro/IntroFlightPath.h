#pragma once

#include <QPointF>

namespace velkin {

// One moment of the companion's flight from the intro card into the notch.
struct IntroFlightFrame {
    // In the space of the flight's end points.
    QPointF position;
    double width = 0;
    double rotationDegrees = 0;
    // The speed streak behind it, in points.
    double streakLength = 0;

    bool operator==(const IntroFlightFrame&) const = default;
};

// A straight flight that accelerates, shrinks and tilts as it arrives, with a
// short streak at the start. Times are seconds since the flight began; a
// time that is not a number counts as the start.
namespace IntroFlightPath {

inline constexpr double duration = 0.28;
inline constexpr double streakSeconds = 0.06;
inline constexpr double streakMaximum = 250;

IntroFlightFrame frame(double time, QPointF from, QPointF to);

} // namespace IntroFlightPath

} // namespace velkin
