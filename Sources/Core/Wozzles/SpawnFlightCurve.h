#pragma once

#include <QPointF>

namespace velkin {

// One moment of a new agent's flight from the pointer into the dock.
struct SpawnFlightFrame {
    QPointF position;
    // The face's diameter in points.
    double size = 0;
    bool isDone = false;

    bool operator==(const SpawnFlightFrame&) const = default;
};

namespace SpawnFlightCurve {

inline constexpr double duration = 0.6;
inline constexpr double startSize = 24;
inline constexpr double endSize = 6;

// The flight `time` seconds after it started, eased in and out.
SpawnFlightFrame frame(double time, const QPointF& from, const QPointF& to);

} // namespace SpawnFlightCurve

} // namespace velkin
