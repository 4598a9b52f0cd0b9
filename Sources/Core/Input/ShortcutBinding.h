#pragma once

#include "Core/Input/Modifier.h"

#include <variant>

namespace velkin {

// The actions that have keyboard shortcuts.
enum class ShortcutAction { PushToTalk, TextMode, Dictate, HandsFreeDictation };

// How a shortcut is triggered: hold a chord of modifiers, tap one modifier
// twice, or tap a chord twice.
struct ShortcutBinding {
    struct Hold {
        Modifiers chord;
        bool operator==(const Hold&) const = default;
    };
    struct DoubleTap {
        Modifier key;
        bool operator==(const DoubleTap&) const = default;
    };
    struct DoubleChord {
        Modifiers chord;
        bool operator==(const DoubleChord&) const = default;
    };

    std::variant<Hold, DoubleTap, DoubleChord> trigger;

    bool operator==(const ShortcutBinding&) const = default;

    // Talk: hold control and option; text mode: double tap of control;
    // dictate: hold control and function; hands-free dictation: double chord
    // of control and function.
    static ShortcutBinding standard(ShortcutAction action);
};

} // namespace velkin
