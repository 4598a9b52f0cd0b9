#pragma once

#include <QFlags>
#include <QtGlobal>

#include <array>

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

} // namespace velkin
