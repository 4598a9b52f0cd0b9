#pragma once

#include "Input/DesktopInput.h"

namespace velkin {

// The test types and clicks by emitting the signals itself
// (`input.modifiersChanged(0x40000)`).
class FakeDesktopInput final : public DesktopInput {
public:
    // Why open() fails; empty when it succeeds.
    QString unavailable;
    int openings = 0;
    // What the keyboard layout has keys for.
    Modifiers onKeys = Modifier::Control | Modifier::Option | Modifier::Shift | Modifier::Command | Modifier::Function;

    bool open() override
    {
        ++openings;
        return unavailable.isEmpty();
    }

    QString unavailableReason() const override { return unavailable; }
    Modifiers modifierKeys() override { return onKeys; }
};

} // namespace velkin
