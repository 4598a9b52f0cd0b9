#pragma once

#include "Core/Input/Modifier.h"

#include <QList>
#include <QtGlobal>

#include <array>
#include <bitset>
#include <optional>

namespace velkin {

// The modifiers held, kept key by key from presses and releases, for input
// that carries no modifier state of its own. Two keys of one modifier (both
// Control keys) hold it until both are up.
//
// A release can get lost (the keys were let go where nobody listened), and
// the key would stay held. Comparing with the display server's own state is
// not enough on its own: that state is newer than the event at hand, and the
// release may still be on its way. So keys the server reports up become
// suspects, and a suspect is dropped only if no press or release of it came
// in the meantime.
class HeldModifierKeys {
public:
    struct Suspect {
        quint8 key;
        quint32 change;
    };

    // Each returns whether the flag word changed.
    bool press(quint8 key, Modifier modifier);
    bool release(quint8 key);

    // The held keys that are not down, by the server's state (`down`).
    QList<Suspect> suspects(const std::bitset<256>& down) const;
    // Drops the suspects whose key did not change since.
    bool dropUnchanged(const QList<Suspect>& suspects);

    // Whether a key other than `key` is held.
    bool holdsOtherThan(quint8 key) const;
    quint64 flags() const;

private:
    template<typename Change>
    bool changes(Change change);

    std::array<std::optional<Modifier>, 256> m_keys;
    // Counts the presses and releases of each key.
    std::array<quint32, 256> m_changes {};
};

} // namespace velkin
