/*
 * Keeps one optional modifier per key code and works out the flag word from all of them on demand,
 * so a change is found by comparing the word before and after.
 */
#include "Input/HeldModifierKeys.h"

namespace velkin {

template<typename Change>
bool HeldModifierKeys::changes(Change change)
{
    const quint64 before = flags();
    change();
    return flags() != before;
}

bool HeldModifierKeys::press(quint8 key, Modifier modifier)
{
    // Counted even when the key was already held, so that a repeated press also clears an earlier
    // suspicion.
    ++m_changes[key];
    return changes([&] { m_keys[key] = modifier; });
}

bool HeldModifierKeys::release(quint8 key)
{
    ++m_changes[key];
    return changes([&] { m_keys[key].reset(); });
}

QList<HeldModifierKeys::Suspect> HeldModifierKeys::suspects(const std::bitset<256>& down) const
{
    QList<Suspect> result;
    for (std::size_t key = 0; key < m_keys.size(); ++key) {
        if (m_keys[key] && !down[key])
            result.append({ quint8(key), m_changes[key] });
    }
    return result;
}

bool HeldModifierKeys::dropUnchanged(const QList<Suspect>& suspects)
{
    return changes([&] {
        for (const Suspect& suspect : suspects) {
            // A key suspected at count 5, then released and pressed again, stands at 7 by now and
            // stays held; still at 5, it is dropped.
            if (m_changes[suspect.key] == suspect.change)
                m_keys[suspect.key].reset();
        }
    });
}

bool HeldModifierKeys::holdsOtherThan(quint8 key) const
{
    for (std::size_t other = 0; other < m_keys.size(); ++other) {
        if (other != key && m_keys[other])
            return true;
    }
    return false;
}

quint64 HeldModifierKeys::flags() const
{
    Modifiers held;
    for (const auto& key : m_keys) {
        if (key)
            held |= *key;
    }
    return ModifierFlag::mask(held);
}

} // namespace velkin
