#pragma once

#include <QFlags>
#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <array>
#include <optional>

namespace velkin {

// One modifier key of a shortcut. The keyboard rules read them from a 64-bit
// flag word in which each has one bit (see ModifierFlag); every other bit,
// caps lock included, is ignored.
enum class Modifier : quint8 {
    Control = 0x01,
    Option = 0x02,
    Shift = 0x04,
    Command = 0x08,
    Function = 0x10,
};
Q_DECLARE_FLAGS(Modifiers, Modifier)
Q_DECLARE_OPERATORS_FOR_FLAGS(Modifiers)

namespace ModifierFlag {

inline constexpr std::array<Modifier, 5> allModifiers {
    Modifier::Control, Modifier::Option, Modifier::Shift, Modifier::Command, Modifier::Function,
};

// Control 0x40000, option 0x80000, shift 0x20000, command 0x100000,
// function 0x800000.
quint64 bit(Modifier modifier);
// The bits of every modifier in the set.
quint64 mask(Modifiers modifiers);
// The modifiers whose bit is set in the flag word.
Modifiers held(quint64 flags);
// A chord is held when it is not empty and all of its keys are down; other
// modifiers may be down as well.
bool isHeld(Modifiers chord, quint64 flags);

} // namespace ModifierFlag

// "control", "alt", "shift", "right alt", "super": each modifier by the key
// it is on this system's keyboards.
QString spokenWord(Modifier modifier);

// The names of the modifiers, in the canonical order of ModifierFlag::allModifiers.
namespace ModifierKeys {

// The stored name: "control", "option", "shift", "command", "function".
QString rawValue(Modifier modifier);
// Exact stored names only.
std::optional<Modifier> fromRawValue(QStringView text);
// The key-cap text: the key's name as a PC keyboard's caps print it
// ("Control", "Alt", "Right Alt", "Super").
QString capLabel(Modifier modifier);
// The spoken word capitalised: "Control", "Alt", "Shift", "Right Alt", "Super".
QString titleWord(Modifier modifier);
// The members of the set in canonical order.
QList<Modifier> ordered(Modifiers modifiers);

} // namespace ModifierKeys

} // namespace velkin
