#pragma once

#include <QString>

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon.h>

#include <array>
#include <memory>
#include <optional>
#include <string_view>

namespace velkin {

// The X server's keyboard map and its current layout, as XKB gives them at
// the moment of reading: keys by position name and by virtual key code, key
// symbols, the text keys type, and the keys that type a symbol when posted.
class XkbKeymap {
public:
    // A key that types a symbol, and whether Shift must be held for it.
    struct Stroke {
        xcb_keycode_t key = 0;
        bool shift = false;
    };

    // Reads the core keyboard's map through the connection; throws
    // X11Unavailable when the server's XKB cannot give it.
    static XkbKeymap read(xcb_connection_t* connection);

    // The key with this position name (aliases resolved).
    std::optional<xcb_keycode_t> keyNamed(std::string_view name) const;
    // The key at a virtual key code's position (see VirtualKeyCodes), and
    // the virtual key code of a key; nothing for a key without one.
    std::optional<xcb_keycode_t> keyAt(quint16 virtualKeyCode) const;
    std::optional<quint16> virtualKeyCode(xcb_keycode_t key) const;

    // The key's symbol in the first layout without modifiers: what the key
    // is, whatever the current layout types.
    xkb_keysym_t baseSymbol(xcb_keycode_t key) const;
    // The code of the XKB events on the connection (all XKB events share
    // it and tell their kind in their second byte).
    quint8 eventCode() const { return m_eventCode; }
    // What the key types in the current layout with no modifier, or with
    // only Control held; empty when it types nothing (dead keys included).
    QString typedText(xcb_keycode_t key, bool controlHeld) const;

    // The key that types the symbol in the first layout, by itself or with
    // Shift; nothing when the layout has none.
    std::optional<Stroke> strokeFor(xkb_keysym_t symbol) const;
    // The key that has the symbol at any level: how modifier keys
    // (Control_L, ...) are found, wherever the user put them.
    std::optional<xcb_keycode_t> keyWithSymbol(xkb_keysym_t symbol) const;
    // A key code without symbols, free to be mapped for a moment.
    std::optional<xcb_keycode_t> spareKey() const;

private:
    struct Free {
        void operator()(xkb_context* context) const { xkb_context_unref(context); }
        void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
        void operator()(xkb_state* state) const { xkb_state_unref(state); }
    };

    XkbKeymap() = default;

    std::unique_ptr<xkb_context, Free> m_context;
    std::unique_ptr<xkb_keymap, Free> m_keymap;
    xkb_layout_index_t m_layout = 0;
    quint8 m_eventCode = 0;
    // By X key code; the unknown code for keys without one.
    std::array<quint16, 256> m_virtualKeyCodes {};
};

} // namespace velkin
