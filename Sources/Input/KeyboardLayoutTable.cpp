#include "Input/KeyboardLayoutTable.h"

#include "Core/Support/Log.h"
#include "Input/VirtualKeyCodes.h"
#include "Input/X11Display.h"
#include "Input/X11Unavailable.h"
#include "Input/XkbKeymap.h"

namespace velkin::KeyboardLayoutTable {

KeyCombo::Layout current(bool commandHeld)
{
    KeyCombo::Layout layout;
    try {
        const XkbKeymap keymap = XkbKeymap::read(X11Display::ofApplication().connection);
        for (const auto& entry : VirtualKeyCodes::table()) {
            const auto key = entry.code < 128 ? keymap.keyNamed(entry.xkbName) : std::nullopt;
            if (!key)
                continue;
            if (QString text = keymap.typedText(*key, commandHeld); !text.isEmpty())
                layout.emplace(entry.code, std::move(text));
        }
    } catch (const X11Unavailable& error) {
        qCDebug(Log::input()).noquote() << QStringLiteral("No keyboard layout: ") + error.message();
    }
    return layout;
}

} // namespace velkin::KeyboardLayoutTable
