#include "Core/Input/ShortcutBinding.h"

namespace velkin {

ShortcutBinding ShortcutBinding::standard(ShortcutAction action)
{
    switch (action) {
    case ShortcutAction::PushToTalk:
        return { Hold { Modifier::Control | Modifier::Option } };
    case ShortcutAction::TextMode:
        return { DoubleTap { Modifier::Control } };
    case ShortcutAction::Dictate:
        return { Hold { Modifier::Control | Modifier::Function } };
    case ShortcutAction::HandsFreeDictation:
        return { DoubleChord { Modifier::Control | Modifier::Function } };
    }
    Q_UNREACHABLE();
}

} // namespace velkin
