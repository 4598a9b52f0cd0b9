#include "Input/X11FrontProcess.h"

#include "Input/X11Display.h"
#include "Input/X11Unavailable.h"
#include "Input/XcbReply.h"

#include <string_view>

namespace velkin::X11FrontProcess {

namespace {

xcb_atom_t atom(xcb_connection_t* connection, std::string_view name)
{
    const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection,
        xcb_intern_atom(connection, 1, quint16(name.size()), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The first 32-bit value of a window's property.
std::optional<quint32> cardinal(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
    xcb_atom_t type)
{
    if (property == XCB_ATOM_NONE)
        return std::nullopt;
    const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection,
        xcb_get_property(connection, 0, window, property, type, 0, 1), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    return *static_cast<const quint32*>(xcb_get_property_value(reply.get()));
}

xcb_window_t frontWindow(const X11Display& display)
{
    const auto active = cardinal(display.connection, display.root, atom(display.connection, "_NET_ACTIVE_WINDOW"),
        XCB_ATOM_WINDOW);
    if (active && *active != XCB_NONE)
        return *active;
    const XcbReply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(display.connection, xcb_get_input_focus(display.connection), nullptr));
    if (!focus || focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT)
        return XCB_NONE;
    return focus->focus;
}

xcb_window_t parentOf(xcb_connection_t* connection, xcb_window_t window)
{
    const XcbReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    return tree ? tree->parent : XCB_NONE;
}

} // namespace

std::optional<qint32> current()
{
    X11Display display;
    try {
        display = X11Display::ofApplication();
    } catch (const X11Unavailable&) {
        return std::nullopt;
    }
    const xcb_atom_t pidAtom = atom(display.connection, "_NET_WM_PID");
    // The focus may sit on a window inside the application's top-level one.
    for (xcb_window_t window = frontWindow(display); window != XCB_NONE && window != display.root;
         window = parentOf(display.connection, window)) {
        if (const auto pid = cardinal(display.connection, window, pidAtom, XCB_ATOM_CARDINAL))
            return qint32(*pid);
    }
    return std::nullopt;
}

} // namespace velkin::X11FrontProcess
