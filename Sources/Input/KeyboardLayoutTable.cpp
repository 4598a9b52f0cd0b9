/*
 * Builds a table from key code to typed text by looking up each known key's XKB name in a freshly
 * read keymap, so a later layout change shows only in a new call.
 */
#include "Input/KeyboardLayoutTable.h"

#include "Core/Support/Log.h"
#include "Desktop/VirtualKeyCodes.h"
#include "Desktop/X11Connection.h"
#include "Desktop/X11Unavailable.h"
#include "Desktop/XkbKeymap.h"

namespace velkin::KeyboardLayoutTable {

KeyCombo::Layout current(bool commandHeld)
{
    KeyCombo::Layout layout;
    try {
        const XkbKeymap keymap = XkbKeymap::read(X11Connection::ofApplication()->get());
        for (const auto& entry : VirtualKeyCodes::table()) {
            // Codes from 128 up are skipped like keys whose name the keymap lacks.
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
