#pragma once

#include "Core/Input/Modifier.h"
#include "Core/Input/ShortcutBinding.h"

#include <QList>
#include <QString>

namespace velkin::ShortcutReach {

// The modifiers of the open-Home shortcut, held with the A key.
inline constexpr Modifiers homeChord = Modifiers(Modifier::Control) | Modifier::Command;

// The modifiers that the bindings or the open-Home shortcut need and that no
// key of the keyboard layout carries (`onKeys`).
Modifiers missing(const QList<ShortcutBinding>& bindings, Modifiers onKeys);

// What the shortcut settings say about a layout that lacks those keys:
// "This keyboard layout has no right alt key, so the shortcuts that use it
// cannot be pressed." Empty when nothing is missing.
QString notice(Modifiers missing);

} // namespace velkin::ShortcutReach
