#pragma once

#include <QList>
#include <QString>

namespace velkin {

// The modifier keys of shortcuts, in their canonical order. `Function` is
// the Super key here; its stored and spoken names stay "function" and "fn".
enum class Modifier { Control, Option, Shift, Command, Function };

// How a shortcut is triggered: holding a set of modifiers together, tapping
// one modifier twice, or tapping a set of modifiers twice together.
class ShortcutBinding {
public:
    enum class Kind { Hold, DoubleTap, DoubleChord };

    static ShortcutBinding hold(const QList<Modifier>& modifiers);
    static ShortcutBinding doubleTap(Modifier modifier);
    static ShortcutBinding doubleChord(const QList<Modifier>& modifiers);

    Kind kind() const { return m_kind; }
    // Each modifier once, in canonical order.
    const QList<Modifier>& modifiers() const { return m_modifiers; }

    // The binding said aloud: "control", "control and option",
    // "control, option and command"; empty for an empty set.
    QString said() const;

    // "control", "option", "shift", "command", "fn".
    static QString spokenWord(Modifier modifier);

    bool operator==(const ShortcutBinding&) const = default;

private:
    ShortcutBinding(Kind kind, const QList<Modifier>& modifiers);

    Kind m_kind;
    QList<Modifier> m_modifiers;
};

} // namespace velkin
