/*
 * Sets window manager hints straight on a window's X properties: its desktop number and its
 * stacking and listing states. On platforms other than X11 it does nothing. Window managers read
 * these properties when a window is mapped, so the call belongs before the window is shown.
 */
#include "Overlay/X11WindowPlacement.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace velkin::X11WindowPlacement {

namespace {

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    // The zero asks the server to create the atom if it does not exist yet, so "none" comes back
    // only when the request itself fails.
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, quint16(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t found = reply->atom;
    // xcb allocates the reply with malloc and leaves freeing it to the caller.
    std::free(reply);
    return found;
}

} // namespace

void keepAboveOnEveryWorkspace(QWindow& window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    // Asking for the id creates the native window if there is none yet.
    const auto id = xcb_window_t(window.winId());

    // Every workspace: the desktop number "all".
    const quint32 allDesktops = 0xFFFFFFFF;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom(connection, "_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL,
                        32, 1, &allDesktops);

    // Above the others, on every workspace, and in no task list. Appended, so
    // that the states Qt keeps for its own flags stay.
    const std::array<xcb_atom_t, 4> states {
        atom(connection, "_NET_WM_STATE_ABOVE"),
        atom(connection, "_NET_WM_STATE_STICKY"),
        atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
        atom(connection, "_NET_WM_STATE_SKIP_PAGER"),
    };
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, atom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                        quint32(states.size()), states.data());
    // xcb buffers requests; flushing sends the property changes now.
    xcb_flush(connection);
}

} // namespace velkin::X11WindowPlacement
