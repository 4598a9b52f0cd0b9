#include "Core/Input/ShortcutMatcher.h"

#include "Core/Input/KeyCodes.h"
#include "Core/Input/Modifier.h"
#include "Core/Input/ShortcutReach.h"

namespace velkin::ShortcutMatcher {

bool isHomeShortcut(quint16 keyCode, quint64 flags)
{
    const Modifiers looked = Modifier::Control | Modifier::Command | Modifier::Option | Modifier::Shift;
    return keyCode == KeyCodes::a
        && (flags & ModifierFlag::mask(looked)) == ModifierFlag::mask(ShortcutReach::homeChord);
}

} // namespace velkin::ShortcutMatcher
