#pragma once

#include "Core/Input/Modifier.h"

#include <QString>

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

    // The modifiers of the trigger: the chord, or the one key tapped twice.
    Modifiers modifiers() const;
    // The modifiers said aloud in canonical order: "control", "control and
    // option", "control, option and command"; empty for an empty chord.
    QString said() const;
};

// "control", "option", "shift", "command", "fn".
QString spokenWord(Modifier modifier);

} // namespace velkin
