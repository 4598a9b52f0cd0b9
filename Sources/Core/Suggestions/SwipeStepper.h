#pragma once

#include <optional>

namespace velkin {

// Turns one horizontal swipe into at most one step through the suggestion
// cards: the deltas of a gesture add up, and the first time their sum
// reaches 40 points either way the gesture steps, forward (+1) for a swipe
// to the left and back (-1) for one to the right.
struct SwipeStepper {
    static constexpr double threshold = 40;

    // The summed horizontal delta of the current gesture.
    double travelled = 0;
    bool hasStepped = false;

    // One scroll event of a gesture; a start clears what an earlier gesture
    // left, an end clears it after answering.
    std::optional<int> feed(double deltaX, bool isStart, bool isEnd);

    bool operator==(const SwipeStepper&) const = default;
};

} // namespace velkin
