#pragma once

#include <QDateTime>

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

} // namespace velkin
