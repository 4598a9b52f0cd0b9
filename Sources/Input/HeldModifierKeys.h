#pragma once

#include "Core/Input/Modifier.h"

#include <QtGlobal>

#include <array>
#include <bitset>
#include <optional>

namespace velkin {

// The modifiers held, kept key by key from presses and releases, for input
// that carries no modifier state of its own. Two keys of one modifier (both
// Control keys) hold it until both are up.
class HeldModifierKeys {
public:
    // Each returns whether the flag word changed.
    bool press(quint8 key, Modifier modifier);
    bool release(quint8 key);
    // Forgets every key that is not down: its release was lost (the keys
    // were let go while nobody listened).
    bool keepOnly(const std::bitset<256>& down);

    bool isEmpty() const;
    quint64 flags() const;

private:
    template<typename Change>
    bool changes(Change change);

    std::array<std::optional<Modifier>, 256> m_keys;
};

} // namespace velkin
