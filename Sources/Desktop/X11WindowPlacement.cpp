#include "Desktop/X11WindowPlacement.h"

#include "Core/Support/Log.h"
#include "Desktop/DeviceRegion.h"
#include "Desktop/DisplaySession.h"
#include "Desktop/EwmhWindows.h"
#include "Desktop/X11Connection.h"
#include "Desktop/X11Unavailable.h"
#include "Desktop/XcbReply.h"

#include <QGuiApplication>
#include <QRegion>
#include <QTimer>
#include <QWindow>

#include <xcb/xfixes.h>

#include <algorithm>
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

// When a window given the keyboard looks again whether it has it.
constexpr std::chrono::milliseconds keyboardChecks[] { std::chrono::milliseconds(200), std::chrono::milliseconds(800),
    std::chrono::milliseconds(2000) };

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

// The root's children, bottom to top.
std::vector<xcb_window_t> rootChildren(const X11Connection& x)
{
    const auto tree = ownReply(xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), x.root()), nullptr));
    if (!tree)
        return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    return { children, children + xcb_query_tree_children_length(tree.get()) };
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

namespace {

void setEwmhPlacement(const X11Connection& x, const QWindow& window)
{
    const auto id = xcb_window_t(window.winId());
    // Every workspace: the desktop number "all".
    const quint32 allDesktops = 0xFFFFFFFF;
    xcb_change_property(x.get(), XCB_PROP_MODE_REPLACE, id, x.atom("_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, 32, 1,
                        &allDesktops);

    // Above the others (while the window stays on top), on every workspace,
    // and in no task list, kept with the states Qt keeps for its own flags
    // (without repeats).
    std::vector<xcb_atom_t> states = x.cardinals(id, x.atom("_NET_WM_STATE"), XCB_ATOM_ATOM);
    const xcb_atom_t above = x.atom("_NET_WM_STATE_ABOVE");
    std::erase(states, above);
    if (window.flags().testFlag(Qt::WindowStaysOnTopHint))
        states.push_back(above);
    for (const char* name : { "_NET_WM_STATE_STICKY", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER" }) {
        const xcb_atom_t state = x.atom(name);
        if (std::ranges::find(states, state) == states.end())
            states.push_back(state);
    }
    xcb_change_property(x.get(), XCB_PROP_MODE_REPLACE, id, x.atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                        quint32(states.size()), states.data());
    xcb_flush(x.get());
}

// An EWMH request about a managed window, to the root window where the
// window manager redirects its children's requests (only there: our own
// connection hears the root's other events); source 2 is a pager's, which
// window managers obey.
void askWindowManager(const X11Connection& x, xcb_window_t id, const char* type, std::array<quint32, 4> data)
{
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = x.atom(type);
    std::copy(data.begin(), data.end(), message.data.data32);
    xcb_send_event(x.get(), 0, x.root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT, reinterpret_cast<const char*>(&message));
}

enum class Request {
    Everything,
    // Only what the window's properties lack now: a window manager may
    // raise a window it is asked to move to a workspace.
    WhatLacks,
};

// The same placement asked of the window manager for a window it manages:
// it reads the properties only as it starts managing a window. "Above"
// only while the window stays on top: home steps down under our dialogs.
void requestEwmhPlacement(const X11Connection& x, const QWindow& window, Request request)
{
    constexpr quint32 add = 1;
    constexpr quint32 pager = 2;
    const auto id = xcb_window_t(window.winId());
    const bool everything = request == Request::Everything;
    if (everything || x.cardinals(id, x.atom("_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL) != std::vector<quint32> { 0xFFFFFFFF })
        askWindowManager(x, id, "_NET_WM_DESKTOP", { 0xFFFFFFFF, pager, 0, 0 });
    const std::vector<quint32> states = everything ? std::vector<quint32> {} : x.cardinals(id, x.atom("_NET_WM_STATE"), XCB_ATOM_ATOM);
    const auto lacks = [&](const char* state) { return std::ranges::find(states, x.atom(state)) == states.end(); };
    if (window.flags().testFlag(Qt::WindowStaysOnTopHint) && lacks("_NET_WM_STATE_ABOVE"))
        askWindowManager(x, id, "_NET_WM_STATE", { add, x.atom("_NET_WM_STATE_ABOVE"), 0, pager });
    if (lacks("_NET_WM_STATE_SKIP_TASKBAR") || lacks("_NET_WM_STATE_SKIP_PAGER"))
        askWindowManager(
            x, id, "_NET_WM_STATE", { add, x.atom("_NET_WM_STATE_SKIP_TASKBAR"), x.atom("_NET_WM_STATE_SKIP_PAGER"), pager });
    xcb_flush(x.get());
}

// Sets the properties again before each showing: the window manager
// dropped them when the window was hidden (the window's show event comes
// before it is mapped). A window hidden and shown at once (around a screen
// capture) can be mapped again before the window manager has handled its
// hiding, which then drops the properties just set: once the map is on its
// way, the window manager is also asked for the whole placement (the
// properties still hold it then), which it handles after managing the
// window again.
class EwmhPlacementKeeper final : public QObject {
public:
    explicit EwmhPlacementKeeper(QWindow* window) : QObject(window) { setObjectName(QString::fromLatin1(name)); }

    // Whether the window has one. Found by its name: without a meta-object
    // of its own, a search by its type would take any child of the window
    // for it.
    static bool keeps(const QWindow& window)
    {
        return window.findChild<QObject*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto* window = static_cast<QWindow*>(watched);
        if (const auto x = application()) {
            setEwmhPlacement(*x, *window);
            if (!bypassesWindowManager(*window)) {
                QMetaObject::invokeMethod(window, [window, x] {
                    if (window->isVisible())
                        requestEwmhPlacement(*x, *window, Request::Everything);
                }, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    static constexpr char name[] = "velkin-ewmh-placement-keeper";
};

} // namespace

void keepShownWindowsAboveOnEveryWorkspace()
{
    const auto x = application();
    if (!x)
        return;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && EwmhPlacementKeeper::keeps(*window) && !bypassesWindowManager(*window))
            requestEwmhPlacement(*x, *window, Request::WhatLacks);
    }
}

void keepAboveOnEveryWorkspace(QWindow& window)
{
    const auto x = application();
    if (!x)
        return;
    setEwmhPlacement(*x, window);
    if (!EwmhPlacementKeeper::keeps(window))
        window.installEventFilter(new EwmhPlacementKeeper(&window));
}

void keepOutOfApplicationGroup(QWindow& window)
{
    const auto x = application();
    if (!x || !window.handle())
        return;
    const auto id = xcb_window_t(window.winId());
    // WM_HINTS as ICCCM lays it out: flags, input, initial state, icon
    // pixmap, icon window, icon x, icon y, icon mask, window group. Qt's own
    // later changes (the input hint) read it back and keep the rest.
    std::array<quint32, 9> hints {};
    if (const auto reply = ownReply(xcb_get_property_reply(x->get(),
            xcb_get_property(x->get(), false, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, hints.size()), nullptr));
        reply && reply->format == 32) {
        const auto* values = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
        std::copy_n(values, std::min<std::size_t>(hints.size(), std::size_t(xcb_get_property_value_length(reply.get())) / 4),
            hints.begin());
    }
    constexpr quint32 windowGroupHint = 1U << 6;
    hints[0] |= windowGroupHint;
    hints[8] = id;
    xcb_change_property(x->get(), XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
        quint32(hints.size()), hints.data());
    xcb_flush(x->get());
}

namespace {

// The window's shape of that kind in the X server's device pixels; none
// takes the kind's default back (the whole window).
void setShape(QWindow& window, xcb_shape_kind_t kind, const std::optional<QRegion>& region)
{
    const auto x = application();
    if (!x || !window.handle())
        return;
    const xcb_window_t id = xcb_window_t(window.winId());
    if (!region) {
        xcb_xfixes_set_window_shape_region(x->get(), id, kind, 0, 0, XCB_NONE);
        xcb_flush(x->get());
        return;
    }
    std::vector<xcb_rectangle_t> rectangles;
    for (const QRect& rect : DeviceRegion::of(*region, window.devicePixelRatio()))
        rectangles.push_back({ qint16(rect.x()), qint16(rect.y()), quint16(rect.width()), quint16(rect.height()) });
    const xcb_xfixes_region_t shape = xcb_generate_id(x->get());
    xcb_xfixes_create_region(x->get(), shape, quint32(rectangles.size()), rectangles.data());
    xcb_xfixes_set_window_shape_region(x->get(), id, kind, 0, 0, shape);
    xcb_xfixes_destroy_region(x->get(), shape);
    xcb_flush(x->get());
}

} // namespace

void setInputShape(QWindow& window, const QRegion& region)
{
    setShape(window, XCB_SHAPE_SK_INPUT, region);
}

void setBoundingShape(QWindow& window, const std::optional<QRegion>& region)
{
    setShape(window, XCB_SHAPE_SK_BOUNDING, region);
}

void giveKeyboard(QWindow& window)
{
    if (bypassesWindowManager(window)) {
        // No window manager hands it the keyboard: it takes it itself.
        if (const auto x = application()) {
            xcb_set_input_focus(x->get(), XCB_INPUT_FOCUS_PARENT, xcb_window_t(window.winId()), XCB_CURRENT_TIME);
            xcb_flush(x->get());
        }
        return;
    }
    try {
        EwmhWindows(X11Connection::ofApplication()).giveKeyboard(quint32(window.winId()));
    } catch (const X11Unavailable&) {
        window.requestActivate();
        return;
    }
    settleKeyboard(window);
}

namespace {

// The window manager grants it when it gets to the request: looked at again
// over the next two seconds.
void settle(QWindow& window, bool fromNoWindow)
{
    for (const auto delay : keyboardChecks) {
        QTimer::singleShot(delay, &window, [&window, fromNoWindow] {
            if (!window.isVisible() || window.isActive())
                return;
            const auto x = application();
            if (!x)
                return;
            EwmhWindows windows(x);
            if (windows.takeKeyboardNamedActive(quint32(window.winId())))
                qCInfo(Log::general) << "The window manager named a window of ours active but left the keyboard elsewhere; the window took it";
            else if (fromNoWindow && windows.takeKeyboardLeftToNoWindow(quint32(window.winId())))
                qCInfo(Log::general) << "The keyboard lay with no window; the window of ours that asked for it took it";
        });
    }
}

} // namespace

void settleKeyboard(QWindow& window)
{
    settle(window, false);
}

void settleKeyboardLeftToNoWindow(QWindow& window)
{
    settle(window, true);
}

bool bypassesWindowManager(const QWindow& window)
{
    return window.flags().testFlag(Qt::X11BypassWindowManagerHint);
}

Qt::WindowFlags placedAsAsked()
{
    const DisplaySession session = DisplaySession::current();
    const QStringList desktops = session.desktop.split(u':');
    const bool placesAsAsked = desktops.contains(QStringLiteral("GNOME"), Qt::CaseInsensitive)
        || desktops.contains(QStringLiteral("KDE"), Qt::CaseInsensitive);
    return session.isWayland && !placesAsAsked ? Qt::X11BypassWindowManagerHint : Qt::WindowFlags();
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

void placeBelowLowest(quint32 window, const std::vector<quint32>& siblings)
{
    const auto x = stackingConnection();
    if (!x)
        return;
    const std::vector<xcb_window_t> order = rootChildren(*x);
    std::optional<xcb_window_t> lowest;
    auto lowestAt = order.end();
    for (const quint32 sibling : siblings) {
        const std::optional<xcb_window_t> top = topLevel(*x, sibling);
        if (!top)
            continue;
        if (const auto at = std::ranges::find(order, *top); at < lowestAt) {
            lowestAt = at;
            lowest = *top;
        }
    }
    if (lowest)
        restack(*x, window, lowest);
}

bool holdsOrder(const std::vector<StackEntry>& entries)
{
    const auto x = application();
    if (!x)
        return true;
    const std::vector<xcb_window_t> order = rootChildren(*x);
    const auto position = [&](xcb_window_t window) -> std::optional<std::ptrdiff_t> {
        const std::optional<xcb_window_t> top = topLevel(*x, window);
        if (!top)
            return std::nullopt;
        const auto found = std::ranges::find(order, *top);
        return found == order.end() ? std::nullopt : std::optional(found - order.begin());
    };
    std::vector<std::ptrdiff_t> ours;
    for (const StackEntry& entry : entries) {
        if (const auto at = position(entry.window))
            ours.push_back(*at);
    }
    std::optional<std::ptrdiff_t> lowerBypassing;
    for (const StackEntry& entry : entries) {
        if (!entry.bypasses)
            continue;
        const std::optional<std::ptrdiff_t> at = position(entry.window);
        if (!at)
            continue;
        if (lowerBypassing && *at < *lowerBypassing)
            return false;
        lowerBypassing = at;
        if (!entry.ceilings.empty()) {
            for (const quint32 ceiling : entry.ceilings) {
                if (const auto below = position(ceiling); below && *at > *below)
                    return false;
            }
            continue;
        }
        for (std::ptrdiff_t above = *at + 1; above < std::ptrdiff_t(order.size()); ++above) {
            if (std::ranges::find(ours, above) != ours.end())
                continue;
            const auto attributes = ownReply(xcb_get_window_attributes_reply(
                x->get(), xcb_get_window_attributes(x->get(), order[std::size_t(above)]), nullptr));
            if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
                return false;
        }
    }
    return true;
}

} // namespace velkin::X11WindowPlacement
