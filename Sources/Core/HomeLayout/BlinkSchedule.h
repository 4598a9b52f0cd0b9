#pragma once

#include <QtGlobal>

namespace velkin {

// An endless, seeded schedule of eye blinks: one seed always gives the same
// blinks. Blink times are worked out from the seed alone, so the schedule
// keeps no state and any time can be asked in any order.
struct BlinkSchedule {
    // The second blink of a double blink starts this long after the first.
    static constexpr double doubleGap = 0.3;

    quint64 seed = 0;
    // Seconds from the start of one blink to the start of the next.
    double minimumGap = 0;
    double maximumGap = 0;
    // The chance, 0 to 1, that a blink is followed by a second one.
    double doubleChance = 0;
    // Seconds the eyes stay closed per blink.
    double closedFor = 0;

    // The sidebar logo: every 4 to 8 s, sometimes twice.
    static BlinkSchedule logo(quint64 seed);
    // The mascots: every 3 to 6 s, never twice.
    static BlinkSchedule mascot(quint64 seed);

    // `elapsed` is seconds since the schedule's start; before the start the
    // eyes are open. The cost grows with the number of blinks before
    // `elapsed`, and past the 10,000th blink the eyes stay open.
    bool isClosed(double elapsed) const;

    bool operator==(const BlinkSchedule&) const = default;
};

} // namespace velkin
