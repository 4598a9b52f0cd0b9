#pragma once

#include <QDateTime>

#include <cmath>

namespace velkin {

// The source of the current time for code that has effects. Rules never read
// a clock: they are given the time. Objects that need "now" take a Clock in
// their dependencies, so that tests can run them in virtual time.
class Clock {
public:
    virtual ~Clock() = default;

    // The current time, in UTC.
    virtual QDateTime now() const = 0;
};

// `time` moved on by a fraction of seconds, to the millisecond.
inline QDateTime secondsAfter(const QDateTime& time, double seconds)
{
    return time.addMSecs(qint64(std::llround(seconds * 1000)));
}

} // namespace velkin
