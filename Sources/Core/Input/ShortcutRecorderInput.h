#pragma once

#include "Core/Input/Modifier.h"

#include <QDateTime>

#include <variant>

namespace velkin {

// One raw input for the recorder of a new shortcut: the held modifiers
// changed, a key was pressed, or Escape was pressed.
struct ShortcutRecorderInput {
    struct Flags {
        Modifiers held;
        QDateTime at;
        bool operator==(const Flags&) const = default;
    };
    struct Key {
        QDateTime at;
        bool operator==(const Key&) const = default;
    };
    struct Escape {
        bool operator==(const Escape&) const = default;
    };

    std::variant<Flags, Key, Escape> input;

    bool operator==(const ShortcutRecorderInput&) const = default;

    // Escape for the Escape key, any other key pressed at `at` otherwise.
    static ShortcutRecorderInput forKey(quint16 keyCode, QDateTime at);
};

} // namespace velkin
