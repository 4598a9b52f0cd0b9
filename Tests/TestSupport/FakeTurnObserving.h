/*
 * Records the outcome of each ended turn, in order, for tests to check.
 */
#pragma once

#include "Core/Contracts/TurnObserving.h"

#include <QList>

namespace velkin {

class FakeTurnObserving final : public TurnObserving {
public:
    QList<TurnOutcome> outcomes;

    void turnEnded(TurnOutcome outcome) override { outcomes.append(outcome); }
};

} // namespace velkin
