#include "Core/Input/ShortcutRecorderInput.h"

#include "Core/Input/KeyCodes.h"

namespace velkin {

ShortcutRecorderInput ShortcutRecorderInput::forKey(quint16 keyCode, QDateTime at)
{
    if (keyCode == KeyCodes::escape)
        return { Escape {} };
    return { Key { std::move(at) } };
}

} // namespace velkin
