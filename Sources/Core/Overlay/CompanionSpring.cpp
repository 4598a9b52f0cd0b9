#include "Core/Overlay/CompanionSpring.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velkin {

namespace {

constexpr double longestStep = 1.0 / 120;
// A longer pause (the event loop held up, the machine asleep) moves the
// glyph as far as this would.
constexpr double longestAdvance = 0.1;
constexpr double restingDistance = 0.01;
constexpr double restingSpeed = 0.01;

double length(QPointF vector)
{
    return std::hypot(vector.x(), vector.y());
}

} // namespace

void CompanionSpring::jump(QPointF target)
{
    m_target = target;
    m_position = target;
    m_velocity = {};
    m_settled = true;
}

void CompanionSpring::setTarget(QPointF target)
{
    if (target == m_target)
        return;
    m_target = target;
    m_settled = false;
}

bool CompanionSpring::advance(double seconds)
{
    if (m_settled || seconds <= 0)
        return false;
    const double angularFrequency = 2 * std::numbers::pi / response;
    const double stiffness = angularFrequency * angularFrequency;
    const double damping = 2 * dampingFraction * angularFrequency;
    const double moved = std::min(seconds, longestAdvance);
    const int steps = int(std::ceil(moved / longestStep));
    const double step = moved / steps;
    // Semi-implicit Euler: the velocity first, then the position from it.
    for (int i = 0; i < steps; ++i) {
        m_velocity += (stiffness * (m_target - m_position) - damping * m_velocity) * step;
        m_position += m_velocity * step;
    }
    if (length(m_target - m_position) < restingDistance && length(m_velocity) < restingSpeed)
        jump(m_target);
    return true;
}

} // namespace velkin
