#pragma once

#include "Core/Walkthrough/WalkthroughStep.h"

#include <QList>
#include <QString>

namespace velkin {

// The steps a reply asked the user to follow, in order and numbered from 1.
struct WalkthroughPlan {
    static constexpr qsizetype maximumSteps = 15;

    // The reply's spoken text; the runner never speaks it again.
    QString intro;
    // One to `maximumSteps` steps.
    QList<WalkthroughStep> steps;

    bool operator==(const WalkthroughPlan&) const = default;
};

} // namespace velkin
