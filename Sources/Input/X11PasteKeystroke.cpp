#include "Input/X11PasteKeystroke.h"

#include "Core/Dictation/PasteKeyChoice.h"
#include "Core/Input/PostedKeys.h"
#include "Core/Support/Clock.h"
#include "Core/Support/Log.h"
#include "Input/KeyboardLayoutTable.h"
#include "Input/VirtualKeyCodes.h"
#include "Input/X11Display.h"
#include "Input/X11Unavailable.h"
#include "Input/XkbKeymap.h"

#include <xcb/xtest.h>

#include <algorithm>

namespace velkin {

namespace {

std::optional<xcb_keycode_t> keyAt(const XkbKeymap& keymap, quint16 virtualKeyCode)
{
    const auto table = VirtualKeyCodes::table();
    const auto entry = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.code == virtualKeyCode; });
    return entry == table.end() ? std::nullopt : keymap.keyNamed(entry->xkbName);
}

void fake(xcb_connection_t* connection, quint8 type, xcb_keycode_t key)
{
    xcb_test_fake_input(connection, type, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

} // namespace

X11PasteKeystroke::X11PasteKeystroke(Dependencies dependencies)
    : m_dependencies(dependencies)
{
}

void X11PasteKeystroke::press()
{
    try {
        const X11Display display = X11Display::ofApplication();
        const XkbKeymap keymap = XkbKeymap::read(display.connection);
        const quint16 code = PasteKeyChoice::keyCode(QStringLiteral("v"), KeyboardLayoutTable::current(true));
        const std::optional<xcb_keycode_t> v = keyAt(keymap, code);
        const std::optional<xcb_keycode_t> control = keymap.keyNamed("LCTL");
        if (!v || !control) {
            qCWarning(Log::input()) << "No paste keystroke: the keyboard has no Control or V key.";
            return;
        }
        m_dependencies.postedKeys.notePosted(code, m_dependencies.clock.now());
        fake(display.connection, XCB_KEY_PRESS, *control);
        fake(display.connection, XCB_KEY_PRESS, *v);
        fake(display.connection, XCB_KEY_RELEASE, *v);
        fake(display.connection, XCB_KEY_RELEASE, *control);
        xcb_flush(display.connection);
    } catch (const X11Unavailable& error) {
        qCWarning(Log::input()).noquote() << QStringLiteral("No paste keystroke: ") + error.message();
    }
}

} // namespace velkin
