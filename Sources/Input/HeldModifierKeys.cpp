#include "Input/HeldModifierKeys.h"

#include <algorithm>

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
    return changes([&] { m_keys[key] = modifier; });
}

bool HeldModifierKeys::release(quint8 key)
{
    return changes([&] { m_keys[key].reset(); });
}

bool HeldModifierKeys::keepOnly(const std::bitset<256>& down)
{
    return changes([&] {
        for (std::size_t key = 0; key < m_keys.size(); ++key) {
            if (!down[key])
                m_keys[key].reset();
        }
    });
}

bool HeldModifierKeys::isEmpty() const
{
    return std::none_of(m_keys.begin(), m_keys.end(), [](const auto& key) { return key.has_value(); });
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
