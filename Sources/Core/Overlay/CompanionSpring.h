#pragma once

#include <QPointF>

namespace velkin {

// The spring that carries the companion's glyph after its position: a
// damped spring of 0.2 s response and 0.6 damping fraction, whose target
// may move on every frame. A new target keeps the glyph's velocity, so a
// pointer moving all the time is followed smoothly rather than restarted.
// It is stepped by the time that passed (at most a tenth of a second at a
// time), in steps of at most 1/120 s, and comes to rest on its target once
// both the distance and the speed are below a hundredth of a point (a
// second).
class CompanionSpring {
public:
    static constexpr double response = 0.2;
    static constexpr double dampingFraction = 0.6;

    QPointF position() const { return m_position; }
    bool isSettled() const { return m_settled; }

    // To `target` at once, at rest: a flight writing its positions, or the
    // glyph made anew on another display.
    void jump(QPointF target);
    void setTarget(QPointF target);
    // Moves the glyph on by `seconds`; whether it moved.
    bool advance(double seconds);

private:
    QPointF m_position;
    QPointF m_velocity;
    QPointF m_target;
    bool m_settled = true;
};

} // namespace velkin
