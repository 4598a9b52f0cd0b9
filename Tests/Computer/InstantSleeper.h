#pragma once

#include "Core/Support/Sleeper.h"

#include <QList>

namespace velkin {

// Ends every sleep at once and records how long each was meant to be, so
// that the driver's waits can be checked without waiting.
class InstantSleeper final : public Sleeper {
public:
    QList<std::chrono::milliseconds> sleeps;

    QCoro::Task<void> sleep(std::chrono::milliseconds duration, CancelToken = {}) override
    {
        sleeps.append(duration);
        co_return;
    }
};

} // namespace velkin
