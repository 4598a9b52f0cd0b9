#include "Desktop/X11WindowPlacement.h"

#include "Core/Support/Log.h"
#include "Desktop/X11Connection.h"
#include "Desktop/X11Unavailable.h"
#include "Desktop/XcbReply.h"

#include <QWindow>

#include <array>
#include <optional>
#include <vector>

namespace velkin::X11WindowPlacement {

namespace {

std::shared_ptr<X11Connection> application()
{
    try {
        return X11Connection::ofApplication();
    } catch (const X11Unavailable&) {
        return nullptr;
    }
}

// Stacking is asked for on X only, so its absence is worth a line.
std::shared_ptr<X11Connection> stackingConnection()
{
    try {
        return X11Connection::ofApplication();
    } catch (const X11Unavailable& error) {
        qCWarning(Log::general) << "Windows cannot be stacked:" << error.message();
        return nullptr;
    }
}

// A window is stacked among its siblings only: a managed window is wrapped
// in a frame whose parent is the root.
std::optional<xcb_window_t> topLevel(const X11Connection& x, xcb_window_t window)
{
    while (true) {
        const auto tree = ownReply(xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), window), nullptr));
        if (!tree)
            return std::nullopt;
        if (tree->parent == x.root() || tree->parent == XCB_NONE)
            return window;
        window = tree->parent;
    }
}

void restack(const X11Connection& x, xcb_window_t window, std::optional<xcb_window_t> sibling)
{
    // Values go in the order of their mask bits: the sibling, then the mode.
    quint16 mask = XCB_CONFIG_WINDOW_STACK_MODE;
    std::vector<quint32> values { XCB_STACK_MODE_ABOVE };
    if (sibling) {
        mask |= XCB_CONFIG_WINDOW_SIBLING;
        values = { *sibling, XCB_STACK_MODE_BELOW };
    }
    const auto error
        = ownReply(xcb_request_check(x.get(), xcb_configure_window_checked(x.get(), window, mask, values.data())));
    if (error)
        qCWarning(Log::general) << "The X server refused to restack a window, error" << error->error_code;
}

} // namespace

void keepAboveOnEveryWorkspace(QWindow& window)
{
    const auto x = application();
    if (!x)
        return;
    const auto id = xcb_window_t(window.winId());

    // Every workspace: the desktop number "all".
    const quint32 allDesktops = 0xFFFFFFFF;
    xcb_change_property(x->get(), XCB_PROP_MODE_REPLACE, id, x->atom("_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, 32, 1,
                        &allDesktops);

    // Above the others, on every workspace, and in no task list. Appended, so
    // that the states Qt keeps for its own flags stay.
    const std::array<xcb_atom_t, 4> states {
        x->atom("_NET_WM_STATE_ABOVE"),
        x->atom("_NET_WM_STATE_STICKY"),
        x->atom("_NET_WM_STATE_SKIP_TASKBAR"),
        x->atom("_NET_WM_STATE_SKIP_PAGER"),
    };
    xcb_change_property(x->get(), XCB_PROP_MODE_APPEND, id, x->atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                        quint32(states.size()), states.data());
    xcb_flush(x->get());
}

void raise(quint32 window)
{
    if (const auto x = stackingConnection())
        restack(*x, window, std::nullopt);
}

void placeBelow(quint32 window, quint32 sibling)
{
    const auto x = stackingConnection();
    if (!x)
        return;
    const auto top = topLevel(*x, sibling);
    if (!top) {
        qCInfo(Log::general) << "The window to stay below is gone; the window stays where it is.";
        return;
    }
    restack(*x, window, top);
}

} // namespace velkin::X11WindowPlacement
