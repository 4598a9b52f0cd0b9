#pragma once

#include "Core/Contracts/TurnOutcome.h"

namespace velkin {

// Wants to know when a turn is over. Called on the main thread.
class TurnObserving {
public:
    virtual ~TurnObserving() = default;

    // Once at the end of every voice or typed turn.
    virtual void turnEnded(TurnOutcome outcome) = 0;
};

} // namespace velkin
