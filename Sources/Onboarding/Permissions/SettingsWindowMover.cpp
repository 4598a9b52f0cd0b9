/*
 * Moves the settings window by asking the window manager, or directly when none runs. The watcher
 * finds the window, the point is shifted into desktop coordinates, and the request goes out over
 * the application's X connection.
 */
#include "Onboarding/Permissions/SettingsWindowMover.h"

#include "Desktop/DesktopScreens.h"
#include "Desktop/X11Connection.h"
#include "Desktop/X11Unavailable.h"
#include "Onboarding/Permissions/SettingsWindowWatcher.h"

#include <xcb/xcb.h>

namespace velkin {

namespace {

// Asks the window manager to move the client's top-left corner there (north-west
// gravity, x and y given, from a pager, which managers obey), or moves the window
// itself where none runs.
void moveWindow(const X11Connection& x, quint32 window, QPoint topLeft)
{
    xcb_connection_t* connection = x.get();
    if (x.cardinal(x.root(), x.atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW)) {
        constexpr quint32 northWest = 1;
        constexpr quint32 xAndY = (1u << 8) | (1u << 9);
        constexpr quint32 fromPager = 2u << 12;
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = x.atom("_NET_MOVERESIZE_WINDOW");
        // The gravity sits in the low bits, the flags for x and y are bits 8 and 9, and the source
        // starts at bit 12: 1 + 768 + 8192 = 0x2301.
        message.data.data32[0] = northWest | xAndY | fromPager;
        // A negative coordinate keeps its bit pattern in the cast, so a window left of or above
        // the origin is still placed rightly.
        message.data.data32[1] = quint32(topLeft.x());
        message.data.data32[2] = quint32(topLeft.y());
        xcb_send_event(connection, 0, x.root(),
            XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
            reinterpret_cast<const char*>(&message));
    } else {
        const quint32 position[] = { quint32(topLeft.x()), quint32(topLeft.y()) };
        xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
    }
    // Without the flush the request could wait in xcb's buffer. No reply is read, so move()
    // returning true means asked, not moved.
    xcb_flush(connection);
}

} // namespace

bool SettingsWindowMover::move(QPointF topLeft)
{
    const auto window = SettingsWindowWatcher::current();
    if (!window)
        return false;
    try {
        // The point counts from the primary screen's corner: with that screen at (1920, 0), the
        // point (100, 50) becomes (2020, 50).
        const QPointF desktop = topLeft + DesktopScreens::primaryFrame().topLeft();
        moveWindow(*X11Connection::ofApplication(), window->number, desktop.toPoint());
    } catch (const X11Unavailable&) {
        return false;
    }
    return true;
}

} // namespace velkin
