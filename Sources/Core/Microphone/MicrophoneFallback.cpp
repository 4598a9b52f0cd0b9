/*
 * Searches the devices once: a usable built-in one ends the search, while the first other usable
 * one is kept as second choice. The result is empty when none is usable.
 */
#include "Core/Microphone/MicrophoneFallback.h"

namespace velkin::MicrophoneFallback {

std::optional<InputDevice> pick(const QString& failingUID, const QList<InputDevice>& available,
    const QSet<QString>& excluded)
{
    std::optional<InputDevice> first;
    for (const auto& device : available) {
        if (device.uid == failingUID || excluded.contains(device.uid) || device.isVirtual)
            continue;
        if (device.isBuiltIn)
            return device;
        if (!first)
            first = device;
    }
    return first;
}

} // namespace velkin::MicrophoneFallback
