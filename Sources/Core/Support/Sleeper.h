#pragma once

#include "Core/Support/CancelToken.h"

#include <QCoro/QCoroTask>

#include <chrono>

namespace velkin {

// Waits for a duration. Objects that wait take a Sleeper in their
// dependencies, so that tests can run 20 s, 90 s or 30 min rules in virtual
// time. A duration of zero or less ends at once, without suspending.
//
// An implementation never touches its own object after the wait is over, so
// a sleep may outlive the sleeper that started it.
class Sleeper {
public:
    virtual ~Sleeper() = default;

    // Ends when `duration` has passed, or earlier, without an error, once
    // `wake` is cancelled. Callers that care which happened check the token.
    virtual QCoro::Task<void> sleep(std::chrono::milliseconds duration, CancelToken wake = {}) = 0;
};

} // namespace velkin
