#pragma once

#include "TestSupport/FakeClock.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>

namespace velkin {

// Moves virtual time on in steps of 10 ms and lets the queued events run
// after each, as the event loop would between a flow's waits.
inline void advanceInSteps(FakeClock& clock, double seconds)
{
    const auto total = std::chrono::milliseconds(qint64(seconds * 1000));
    const std::chrono::milliseconds step(10);
    for (std::chrono::milliseconds done(0); done < total; done += step) {
        clock.advance(std::min(step, total - done));
        QCoreApplication::processEvents();
    }
}

} // namespace velkin
