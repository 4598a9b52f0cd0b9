#pragma once

namespace velkin {

// Who gets a press of the talk keys (and so its release).
enum class HotkeyTarget {
    // The voice-turn coordinator.
    Coordinator,
    // The spoken interview of the welcome tour.
    Interview,
    // Listening into the suggestion field.
    Field,
    // Nobody: a dictation holds the keyboard.
    None,
};

namespace HotkeyTargets {

// The target a press would go to now.
HotkeyTarget current(bool isDictating, bool tourRoutesToInterview, bool notchRoutesToField);

} // namespace HotkeyTargets

} // namespace velkin
