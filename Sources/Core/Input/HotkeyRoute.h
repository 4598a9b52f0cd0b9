#pragma once

#include "Core/Input/HotkeyEvent.h"

#include <optional>

namespace velkin {

// Hands a release to whoever received the press, even when the choice of
// target changed while the keys were down. A release without a press goes to
// the current choice.
template<typename Target>
class HotkeyRoute {
public:
    // The target that gets the event, given the one the caller would choose
    // now.
    Target route(HotkeyEvent event, Target current)
    {
        if (event == HotkeyEvent::Pressed) {
            m_pressTarget = current;
            return current;
        }
        const Target target = m_pressTarget.value_or(std::move(current));
        m_pressTarget.reset();
        return target;
    }

private:
    std::optional<Target> m_pressTarget;
};

} // namespace velkin
