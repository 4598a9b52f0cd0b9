#include "Core/Input/HotkeyTransitionDetector.h"

namespace velkin {

std::optional<HotkeyEvent> HotkeyTransitionDetector::transition(quint64 modifierFlags)
{
    if (ModifierFlag::isHeld(m_chord, modifierFlags)) {
        if (m_isPressed)
            return std::nullopt;
        m_isPressed = true;
        return HotkeyEvent::Pressed;
    }
    return release();
}

std::optional<HotkeyEvent> HotkeyTransitionDetector::setChord(Modifiers chord)
{
    m_chord = chord;
    return release();
}

std::optional<HotkeyEvent> HotkeyTransitionDetector::release()
{
    if (!m_isPressed)
        return std::nullopt;
    m_isPressed = false;
    return HotkeyEvent::Released;
}

} // namespace velkin
