#include "Core/Motion/FlightPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velkin {

namespace {

double lengthBetween(QPointF from, QPointF to)
{
    return std::hypot(to.x() - from.x(), to.y() - from.y());
}

QPointF midpoint(QPointF from, QPointF to)
{
    return (from + to) / 2;
}

// The arc bows upwards on screen by a fifth of its length, at most 80 points.
QPointF arcControlPoint(QPointF from, QPointF to)
{
    const QPointF middle = midpoint(from, to);
    return { middle.x(), middle.y() - std::min(0.2 * lengthBetween(from, to), 80.0) };
}

} // namespace

FlightPath::FlightPath(QPointF from, QPointF to)
    : FlightPath(from, to, std::clamp(lengthBetween(from, to) / 800, 0.6, 1.4))
{
}

FlightPath::FlightPath(QPointF from, QPointF to, double duration)
    : FlightPath(from, to, arcControlPoint(from, to), duration, true)
{
}

FlightPath FlightPath::gliding(QPointF from, QPointF to, double duration)
{
    return FlightPath(from, to, midpoint(from, to), duration, false);
}

FlightPath::FlightPath(QPointF from, QPointF to, QPointF controlPoint, double duration, bool pulses)
    : m_start(from)
    , m_end(to)
    , m_controlPoint(controlPoint)
    , m_duration(duration)
    , m_distance(lengthBetween(from, to))
    , m_pulses(pulses)
{
}

bool FlightPath::isTrivial() const
{
    return m_distance < 1;
}

FlightSample FlightPath::sample(double elapsed) const
{
    // A flight of no duration (or a NaN time) is over at once; clamping a
    // NaN progress would keep the NaN.
    double progress = m_duration > 0 ? elapsed / m_duration : 1;
    progress = std::isnan(progress) ? 1 : std::clamp(progress, 0.0, 1.0);

    const double scale = m_pulses ? 1 + 0.3 * std::sin(std::numbers::pi * progress) : 1;
    const double e = progress * progress * (3 - 2 * progress);
    const QPointF position = (1 - e) * (1 - e) * m_start + 2 * e * (1 - e) * m_controlPoint + e * e * m_end;
    const QPointF tangent = 2 * (1 - e) * (m_controlPoint - m_start) + 2 * e * (m_end - m_controlPoint);
    return {
        .position = position,
        .rotationDegrees = std::atan2(tangent.y(), tangent.x()) * 180 / std::numbers::pi + 90,
        .scale = scale,
        .glowRadius = (scale - 1) * 20 + 8,
    };
}

} // namespace velkin
