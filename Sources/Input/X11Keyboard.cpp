#include "Input/X11Keyboard.h"

#include "Desktop/X11Unavailable.h"
#include "Desktop/XcbEvent.h"
#include "Desktop/XcbReply.h"
#include "Desktop/XkbKeymap.h"

#include <QCoreApplication>

namespace velkin {

namespace {

// Kinds of XKB events (xcb/xkb.h does not compile as C++).
constexpr quint8 newKeyboardNotify = 0;
constexpr quint8 mapNotify = 1;

X11Keyboard::Key keyOfSymbol(xkb_keysym_t symbol)
{
    switch (symbol) {
    case XKB_KEY_Control_L:
    case XKB_KEY_Control_R:
        return { Modifier::Control };
    case XKB_KEY_Alt_L:
    case XKB_KEY_Meta_L:
    case XKB_KEY_Meta_R:
        return { Modifier::Option };
    case XKB_KEY_Shift_L:
    case XKB_KEY_Shift_R:
        return { Modifier::Shift };
    case XKB_KEY_Super_L:
    case XKB_KEY_Super_R:
        return { Modifier::Function };
    // The right Alt key, whatever the layout puts on it (AltGr where it
    // types), and Hyper for whoever maps it.
    case XKB_KEY_Alt_R:
    case XKB_KEY_ISO_Level3_Shift:
    case XKB_KEY_Hyper_L:
    case XKB_KEY_Hyper_R:
        return { Modifier::Command };
    default:
        break;
    }
    // The rest of what X calls modifier keys.
    const bool isOther = (symbol >= XKB_KEY_Shift_L && symbol <= XKB_KEY_Hyper_R)
        || (symbol >= XKB_KEY_ISO_Lock && symbol <= XKB_KEY_ISO_Level5_Lock) || symbol == XKB_KEY_Mode_switch
        || symbol == XKB_KEY_Num_Lock;
    return { std::nullopt, isOther };
}

} // namespace

X11Keyboard::X11Keyboard(std::shared_ptr<X11Connection> connection)
    : m_connection(std::move(connection))
{
    readMap();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11Keyboard::Key X11Keyboard::key(quint32 keyCode)
{
    if (keyCode >= m_keys.size())
        return {};
    if (m_isStale) {
        // A map that can no longer be read leaves the last one in use.
        try {
            readMap();
        } catch (const X11Unavailable&) {
        }
        m_isStale = false;
    }
    return m_keys[keyCode];
}

Modifiers X11Keyboard::modifierKeys()
{
    Modifiers onKeys;
    for (quint32 code = 0; code < m_keys.size(); ++code) {
        const std::optional<Modifier> modifier = key(code).modifier;
        if (modifier && !m_isOnNoKeyboard[code])
            onKeys |= *modifier;
    }
    return onKeys;
}

std::bitset<256> X11Keyboard::keysDown() const
{
    std::bitset<256> down;
    const auto keymap
        = ownReply(xcb_query_keymap_reply(m_connection->get(), xcb_query_keymap(m_connection->get()), nullptr));
    if (!keymap)
        return down;
    for (std::size_t key = 0; key < down.size(); ++key)
        down[key] = keymap->keys[key / 8] & (1 << (key % 8));
    return down;
}

bool X11Keyboard::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!m_xkbEvents)
        return false;
    // Qt asks for these on its connection to follow the map itself; all XKB
    // events share one event code and say their kind in the second byte.
    if (const auto* event = xcbEventOf<xcb_generic_event_t>(eventType, message, m_xkbEvents)) {
        const quint8 kind = event->pad0;
        if (kind == newKeyboardNotify || kind == mapNotify)
            m_isStale = true;
    }
    return false;
}

void X11Keyboard::readMap()
{
    const XkbKeymap map = XkbKeymap::read(m_connection->get());
    m_xkbEvents = map.eventCode();
    std::array<Key, 256> keys {};
    for (std::size_t code = 0; code < keys.size(); ++code) {
        keys[code] = keyOfSymbol(map.baseSymbol(xcb_keycode_t(code)));
        keys[code].virtualKeyCode = map.virtualKeyCode(xcb_keycode_t(code));
    }
    m_keys = keys;
    m_isOnNoKeyboard.reset();
    for (const char* name : { "LVL3", "MDSW", "ALT", "META", "SUPR", "HYPR" }) {
        if (const auto code = map.keyNamed(name))
            m_isOnNoKeyboard[*code] = true;
    }
}

} // namespace velkin
