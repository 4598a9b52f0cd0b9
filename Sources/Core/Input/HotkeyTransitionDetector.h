#pragma once

#include "Core/Input/HotkeyEvent.h"
#include "Core/Input/Modifier.h"

#include <optional>

namespace velkin {

// The press and release edges of one modifier chord, from the flag words of
// the keyboard as they change. Consecutive words never give two presses or
// two releases in a row; extra modifiers neither block nor end a press.
class HotkeyTransitionDetector {
public:
    explicit HotkeyTransitionDetector(Modifiers chord) : m_chord(chord) { }

    // Pressed when the chord became held, released when it stopped being
    // held, nothing otherwise.
    std::optional<HotkeyEvent> transition(quint64 modifierFlags);

    // Replaces the chord; a pressed chord is released. The new chord is
    // tested only by the next flag word.
    std::optional<HotkeyEvent> setChord(Modifiers chord);

    // Forgets a press: released when the chord was pressed.
    std::optional<HotkeyEvent> release();

private:
    Modifiers m_chord;
    bool m_isPressed = false;
};

} // namespace velkin
