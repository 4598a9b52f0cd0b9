#pragma once

#include <QDateTime>

namespace velkin {

// A drawn value that follows a target: each new target starts a motion of
// its own length from wherever the value is at that moment, easing out, so
// a change that comes mid-way turns the value round without a jump. A
// motion of no length (reduced motion, a still picture) lands at once.
class EasedValue {
public:
    // Rests at `value`.
    explicit EasedValue(double value = 0);

    double target() const { return m_to; }
    // Moves towards `target` from `at` for `seconds`; the present target
    // changes nothing.
    void aim(double target, const QDateTime& at, double seconds);
    // Rests at `value` at once, ending any motion.
    void land(double value);
    // The value at `now`: where the motion started before it, the target
    // once it has run its length (also for an invalid time).
    double value(const QDateTime& now) const;
    // When the newest motion ends; invalid when it never moved.
    QDateTime end() const;

    bool operator==(const EasedValue&) const = default;

private:
    double m_from = 0;
    double m_to = 0;
    QDateTime m_since;
    double m_seconds = 0;
};

} // namespace velkin
