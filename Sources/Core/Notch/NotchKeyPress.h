#pragma once

#include <QString>
#include <Qt>

namespace velkin {

// What a key pressed while the home panel is open asks of the panel, by the
// key (Qt::Key), the modifiers held and the text it types. Control stands
// for the shortcut modifier of other desktops' Command key, Alt for Option.
struct NotchKeyPress {
    enum class Kind {
        // Control and the key that types "v", with no other modifier.
        Paste,
        // Left or right without Shift, Control or Alt; `step` is -1 or +1.
        Arrow,
        // Printable text typed without Control or Alt.
        Typing,
        // Return or Enter without Control or Alt; with Shift, `text` is the
        // line break it types.
        Return,
        // F6 alone: the keyboard to the agent dock, the other pane of the
        // screen's top right, as F6 goes from pane to pane elsewhere.
        NextPane,
        Other,
    };

    Kind kind = Kind::Other;
    int step = 0;
    // The typed text, for Typing and a shifted Return.
    QString text;

    bool operator==(const NotchKeyPress&) const = default;

    static NotchKeyPress of(int key, Qt::KeyboardModifiers modifiers, const QString& text);
};

} // namespace velkin
