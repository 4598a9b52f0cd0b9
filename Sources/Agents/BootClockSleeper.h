#pragma once

#include "Core/Support/Sleeper.h"

namespace velkin {

// Sleeps on the boot clock, which keeps counting while the computer is
// suspended (a QTimer's does not), so that a run's time limit is wall time
// however long the lid was closed. A timerfd watched on the calling thread's
// event loop.
class BootClockSleeper final : public Sleeper {
public:
    QCoro::Task<void> sleep(std::chrono::milliseconds duration, CancelToken wake = {}) override;
};

} // namespace velkin
