#pragma once

#include "Core/Support/Sleeper.h"

namespace velkin {

// Sleeps on a precise QTimer of the calling thread's event loop.
class SystemSleeper final : public Sleeper {
public:
    QCoro::Task<void> sleep(std::chrono::milliseconds duration, CancelToken wake = {}) override;
};

} // namespace velkin
