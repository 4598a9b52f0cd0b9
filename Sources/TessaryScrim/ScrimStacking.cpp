/*
 * Sends stacking requests straight to the X server. Both entry points fetch the application's
 * display and end in restack(); below() first climbs from the sibling to its top-level window. A
 * missing display, a vanished sibling or a refused request ends in the log, and the order stays as
 * it was.
 */
#include "TessaryScrim/ScrimStacking.h"

#include "Core/Support/Log.h"
#include "Input/X11Display.h"
#include "Input/X11Unavailable.h"
#include "Input/XcbReply.h"

#include <optional>
#include <vector>

namespace velkin::ScrimStacking {

namespace {

// A window is stacked among its siblings only: a managed window is wrapped
// in a frame whose parent is the root.
std::optional<xcb_window_t> topLevel(const X11Display& display, xcb_window_t window)
{
    // Each turn climbs one level. For a window inside frame F, itself a child of the root, the
    // first turn moves to F and the second finds the root as parent and returns F.
    while (true) {
        const XcbReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(display.connection, xcb_query_tree(display.connection, window), nullptr));
        // No reply means the query failed, as it does for a window destroyed in the meantime.
        if (!tree)
            return std::nullopt;
        if (tree->parent == display.root || tree->parent == XCB_NONE)
            return window;
        window = tree->parent;
    }
}

void restack(const X11Display& display, xcb_window_t window, std::optional<xcb_window_t> sibling)
{
    // Values go in the order of their mask bits: the sibling, then the mode.
    quint16 mask = XCB_CONFIG_WINDOW_STACK_MODE;
    // Without a sibling, "above" means the top of the whole stack.
    std::vector<quint32> values { XCB_STACK_MODE_ABOVE };
    if (sibling) {
        mask |= XCB_CONFIG_WINDOW_SIBLING;
        values = { *sibling, XCB_STACK_MODE_BELOW };
    }
    // The checked request waits for the server's verdict, so an error is caught here instead of
    // reaching the event loop; null means success.
    const XcbReply<xcb_generic_error_t> error(xcb_request_check(display.connection,
        xcb_configure_window_checked(display.connection, window, mask, values.data())));
    if (error)
        qCWarning(Log::general) << "The X server refused to restack a dimming window, error" << error->error_code;
}

std::optional<X11Display> display()
{
    try {
        return X11Display::ofApplication();
    } catch (const X11Unavailable& error) {
        qCWarning(Log::general) << "The dimming windows cannot be stacked:" << error.message();
        return std::nullopt;
    }
}

} // namespace

void toFront(quint32 window)
{
    if (const auto x11 = display())
        restack(*x11, window, std::nullopt);
}

void below(quint32 window, quint32 sibling)
{
    const auto x11 = display();
    if (!x11)
        return;
    const auto top = topLevel(*x11, sibling);
    if (!top) {
        qCInfo(Log::general) << "The window to stay below is gone; the dimming stays where it is.";
        return;
    }
    restack(*x11, window, top);
}

} // namespace velkin::ScrimStacking
