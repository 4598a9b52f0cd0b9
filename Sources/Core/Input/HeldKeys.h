#pragma once

#include "Core/Input/Modifier.h"

namespace velkin {

// The modifiers held at one moment. Empty by default: nothing held.
struct HeldKeys {
    Modifiers modifiers;

    bool operator==(const HeldKeys&) const = default;

    static HeldKeys fromFlags(quint64 flags) { return { ModifierFlag::held(flags) }; }
    bool contains(Modifier modifier) const { return modifiers.testFlag(modifier); }
};

} // namespace velkin
