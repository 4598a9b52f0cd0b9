#pragma once

#include "Core/Conversation/ResponseTag.h"

#include <QString>

#include <optional>

namespace velkin {

// One step of a guided walkthrough, as the model gave it in a step tag.
struct WalkthroughStep {
    // The step's place in its plan, from 1.
    int number = 0;
    // In the pixels of the step's screenshot, origin at the top left.
    StepTarget target;
    // A short name of the thing to click.
    std::optional<QString> label;
    // The sentence said when the step starts.
    QString instruction;
    // 1-based screen of the target; absent for the primary focus screen.
    std::optional<int> screenIndex;

    bool operator==(const WalkthroughStep&) const = default;
};

} // namespace velkin
