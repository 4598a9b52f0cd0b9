#pragma once

#include "Computer/X11Connection.h"
#include "Core/Computer/KeyCombo.h"

#include <QList>

#include <memory>
#include <optional>

struct xkb_context;
struct xkb_keymap;

namespace velkin {

// The X server's current keyboard map, read through XKB when asked for.
class X11Keymap {
public:
    struct Stroke {
        quint8 keycode = 0;
        bool shift = false;
    };

    explicit X11Keymap(std::shared_ptr<X11Connection> connection);
    ~X11Keymap();
    X11Keymap(const X11Keymap&) = delete;
    X11Keymap& operator=(const X11Keymap&) = delete;

    // Reads the current map; whether there is one. The lookups below use
    // the map read last.
    bool refresh();

    // What each character key of the core's key table types, unshifted,
    // on the current map.
    KeyCombo::Layout layout();
    // The key (and whether Shift) that types the keysym on the first
    // group; nothing when the layout has none.
    std::optional<Stroke> strokeFor(quint32 keysym);
    // The key of a keysym at any level, for modifiers (Control_L, ...).
    std::optional<quint8> keycodeOf(quint32 keysym);
    // A key code with no symbols, free to be mapped for a moment.
    std::optional<quint8> spareKeycode();

private:
    std::shared_ptr<X11Connection> m_x;
    xkb_context* m_context = nullptr;
    xkb_keymap* m_keymap = nullptr;
};

} // namespace velkin
