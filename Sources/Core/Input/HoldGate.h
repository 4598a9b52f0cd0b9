#pragma once

#include <chrono>

namespace velkin {

// Tells a hold of the keys from a tap: a hold lasts at least `minimum`
// (exactly `minimum` counts).
struct HoldGate {
    static constexpr std::chrono::milliseconds standardMinimum { 300 };

    std::chrono::milliseconds minimum = standardMinimum;

    bool operator==(const HoldGate&) const = default;

    bool counts(std::chrono::milliseconds heldFor) const { return heldFor >= minimum; }
};

} // namespace velkin
