#pragma once

#include <QPointF>

namespace velkin {

// Where the companion is at one moment of a flight.
struct FlightSample {
    QPointF position;
    // The direction of travel in degrees, plus 90.
    double rotationDegrees = 0;
    // 1 at rest.
    double scale = 1;
    double glowRadius = 0;

    bool operator==(const FlightSample&) const = default;
};

// One flight of the companion along a quadratic curve, in the overlay's
// points (y down), sampled frame by frame.
class FlightPath {
public:
    // A pulsing arc whose duration follows from its length: 800 points a
    // second, between 0.6 s and 1.4 s.
    FlightPath(QPointF from, QPointF to);

    // A pulsing arc of the given duration in seconds.
    FlightPath(QPointF from, QPointF to, double duration);

    // A straight, steady glide of the given duration in seconds.
    static FlightPath gliding(QPointF from, QPointF to, double duration);

    QPointF start() const { return m_start; }
    QPointF end() const { return m_end; }
    QPointF controlPoint() const { return m_controlPoint; }
    double duration() const { return m_duration; }
    void setDuration(double duration) { m_duration = duration; }
    double distance() const { return m_distance; }
    bool pulses() const { return m_pulses; }

    // Shorter than a point: the overlay skips the flight.
    bool isTrivial() const;

    // Where the companion is `elapsed` seconds after the flight began.
    FlightSample sample(double elapsed) const;

private:
    FlightPath(QPointF from, QPointF to, QPointF controlPoint, double duration, bool pulses);

    QPointF m_start;
    QPointF m_end;
    QPointF m_controlPoint;
    double m_duration;
    double m_distance;
    bool m_pulses;
};

} // namespace velkin
