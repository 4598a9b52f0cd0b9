#pragma once

#include <xcb/xcb.h>

namespace velkin {

// The application's own connection to the X server (Qt's), and its root
// window. Everything the X11 adapters ask of the server goes through it, on
// the main thread.
struct X11Display {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = XCB_NONE;

    // Throws X11Unavailable, saying why, when the application does not run
    // on an X server: no DISPLAY (a Wayland session without XWayland), or
    // another window system.
    static X11Display ofApplication();
    // Whether the application still holds this connection (Qt closes it
    // when the application object goes).
    bool isOpen() const;
};

} // namespace velkin
