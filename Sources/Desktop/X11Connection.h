#pragma once

#include <QByteArray>

#include <xcb/xcb.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkin {

// A connection to the X server, its first screen's root window (today's
// multi-monitor desktops are one X screen), atoms by name and window
// properties. Errors come back per request, so a window that vanishes never
// ends the process. One thread at a time.
class X11Connection {
public:
    // The application's own connection (Qt's): the one that adapters
    // hearing events through Qt's native event filter must use. Throws
    // X11Unavailable saying why there is none: no DISPLAY (a Wayland session
    // without XWayland), or another window system.
    static std::shared_ptr<X11Connection> ofApplication();
    // A connection of its own to the server of `display` (DISPLAY when
    // empty), closed when the last holder lets go: for other threads, and
    // whatever must reach the X server whichever window system the
    // application runs on. Nothing when no X server answers.
    static std::shared_ptr<X11Connection> open(const QByteArray& display = {});

    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    xcb_connection_t* get() const { return m_connection; }
    xcb_window_t root() const { return m_root; }
    // Whether the connection may still be used: the application's only as
    // long as the application holds it (Qt closes it when the application
    // object goes).
    bool isOpen() const;

    // XCB_ATOM_NONE when the server refuses. Asked of the server once per
    // name: an atom stays what it is for the server's lifetime.
    xcb_atom_t atom(std::string_view name) const;
    // The first value of a window's 32-bit property (CARDINAL or WINDOW).
    std::optional<quint32> cardinal(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) const;
    // All values of a window's 32-bit property (a list of atoms, say), up to
    // `limit`; none when it is unset or of another type.
    std::vector<quint32> cardinals(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, quint32 limit = 64) const;
    // The window that owns a selection now; XCB_NONE when none does (or the
    // server does not answer).
    xcb_window_t selectionOwner(xcb_atom_t selection) const;

private:
    X11Connection(xcb_connection_t* connection, bool isOwn);

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    bool m_isOwn;
    mutable std::map<std::string, xcb_atom_t, std::less<>> m_atoms;
};

} // namespace velkin
