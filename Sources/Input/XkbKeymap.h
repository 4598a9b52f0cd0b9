#pragma once

#include <QString>

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon.h>

#include <memory>
#include <optional>
#include <string_view>

namespace velkin {

// The X server's keyboard map and its current layout, as XKB gives them at
// the moment of reading: key names, key symbols and the text keys type.
class XkbKeymap {
public:
    // Reads the core keyboard's map through the connection; throws
    // X11Unavailable when the server's XKB cannot give it.
    static XkbKeymap read(xcb_connection_t* connection);

    // The key with this position name (aliases resolved).
    std::optional<xcb_keycode_t> keyNamed(std::string_view name) const;
    // The key's symbol in the first layout without modifiers: what the key
    // is, whatever the current layout types.
    xkb_keysym_t baseSymbol(xcb_keycode_t key) const;
    // The code of the XKB events on the connection (all XKB events share
    // it and tell their kind in their second byte).
    quint8 eventCode() const { return m_eventCode; }
    // What the key types in the current layout with no modifier, or with
    // only Control held; empty when it types nothing (dead keys included).
    QString typedText(xcb_keycode_t key, bool controlHeld) const;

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
};

} // namespace velkin
