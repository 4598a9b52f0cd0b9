/*
 * Answers who owns the desktop's windows, where they lie and which one has the keyboard, and moves
 * the keyboard between them. Most questions go first to properties the window manager keeps on the
 * root or on a window, then fall back to the bare window tree and input focus. Every answer is
 * fetched anew over the X connection, so a window may vanish between two calls; a failed reply
 * then becomes an empty list, false, nullopt or XCB_NONE instead of an error. Lists run bottom to
 * top, so searches for a topmost window walk them backwards.
 */
#include "Desktop/EwmhWindows.h"

#include "Desktop/InputShape.h"
#include "Desktop/XcbReply.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace velkin {

namespace {

// Direct children only, bottom to top as the server stacks them. A window that is gone gives the
// same empty list as one without children.
QList<quint32> childrenOf(xcb_connection_t* connection, quint32 window)
{
    QList<quint32> result;
    auto tree = ownReply(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    if (!tree)
        return result;
    // This array lies inside the reply's own memory, so the ids are copied out before the reply
    // goes.
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
        result.append(children[i]);
    return result;
}

} // namespace

QList<quint32> EwmhWindows::clients()
{
    xcb_connection_t* connection = m_x->get();
    const quint32 list = m_x->atom("_NET_CLIENT_LIST_STACKING");
    // The length counts 32-bit units, so one request reads up to 4096 window ids, starting from
    // the bottom of the stack.
    auto reply = ownReply(xcb_get_property_reply(connection,
        xcb_get_property(connection, 0, m_x->root(), list, XCB_ATOM_WINDOW, 0, 4096), nullptr));
    // An empty list is treated like a missing one and falls through to the tree below.
    if (reply && reply->format == 32 && reply->value_len > 0) {
        const auto* ids = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
        return QList<quint32>(ids, ids + reply->value_len);
    }
    // No window manager: the root's mapped children, bottom to top.
    QList<quint32> result;
    for (const quint32 child : childrenOf(connection, m_x->root())) {
        if (isViewable(child))
            result.append(child);
    }
    return result;
}

// Viewable means mapped with every ancestor mapped too. Input-only windows draw nothing and are
// refused, as is a window that no longer answers.
bool EwmhWindows::isViewable(quint32 window)
{
    xcb_connection_t* connection = m_x->get();
    auto attributes = ownReply(xcb_get_window_attributes_reply(connection,
        xcb_get_window_attributes(connection, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && attributes->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT;
}

std::optional<qint32> EwmhWindows::pidOf(quint32 window)
{
    // The window's own property wins. Only direct children are tried after it, so a client nested
    // deeper in its frame is not found here.
    const quint32 property = m_x->atom("_NET_WM_PID");
    if (const auto pid = m_x->cardinal(window, property, XCB_ATOM_CARDINAL))
        return qint32(*pid);
    // A reparenting window manager's frame: the client inside it.
    for (const quint32 child : childrenOf(m_x->get(), window)) {
        if (const auto pid = m_x->cardinal(child, property, XCB_ATOM_CARDINAL))
            return qint32(*pid);
    }
    return std::nullopt;
}

std::optional<QRectF> EwmhWindows::frameOf(quint32 window)
{
    xcb_connection_t* connection = m_x->get();
    auto geometry = ownReply(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!geometry)
        return std::nullopt;
    // The geometry's position is relative to the parent, which for a framed client is the frame.
    // Translating the window's own (0, 0) to the root gives the screen position: a client at (4,
    // 24) in a borderless frame at (100, 50) comes out at (104, 74).
    auto origin = ownReply(xcb_translate_coordinates_reply(connection,
        xcb_translate_coordinates(connection, window, m_x->root(), 0, 0), nullptr));
    if (!origin)
        return std::nullopt;
    return QRectF(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
}

QList<EwmhWindows::Window> EwmhWindows::windows()
{
    QList<Window> result;
    for (const quint32 id : clients()) {
        const auto pid = pidOf(id);
        const auto frame = frameOf(id);
        // A window without a known process, or one that vanished since the list was read, is left
        // out.
        if (!pid || !frame)
            continue;
        const quint32 topLevel = topLevelOf(id);
        // An unframed window reuses its own frame and saves two round trips. Should the framing
        // window vanish before it is measured, the client's frame stands in below.
        const auto outer = topLevel == XCB_NONE || topLevel == id ? frame : frameOf(topLevel);
        result.append(Window { id, *pid, *frame, outer.value_or(*frame) });
    }
    return result;
}

QList<EwmhWindows::Window> EwmhWindows::windows(qint32 pid)
{
    QList<Window> result = windows();
    result.removeIf([pid](const Window& window) { return window.pid != pid; });
    return result;
}

// Climbs parent by parent to the ancestor that sits directly under the root, which may be the
// window itself. The root, a vanished window and a chain deeper than 64 all give XCB_NONE, so
// callers must check for it before comparing.
quint32 EwmhWindows::topLevelOf(quint32 window)
{
    xcb_connection_t* connection = m_x->get();
    for (int depth = 0; depth < 64 && window != XCB_NONE && window != m_x->root(); ++depth) {
        auto tree = ownReply(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
        if (!tree)
            return XCB_NONE;
        if (tree->parent == m_x->root())
            return window;
        window = tree->parent;
    }
    return XCB_NONE;
}

std::optional<quint32> EwmhWindows::activeWindow()
{
    const quint32 active = m_x->atom("_NET_ACTIVE_WINDOW");
    // The property may exist and still hold None when nothing is active; the focus is asked then
    // too.
    if (const auto window = m_x->cardinal(m_x->root(), active, XCB_ATOM_WINDOW); window && *window != XCB_NONE)
        return *window;
    // No window manager: the window with the input focus.
    xcb_connection_t* connection = m_x->get();
    auto focus = ownReply(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    // None and PointerRoot are special values, not window ids, and must not reach the tree
    // queries.
    if (!focus || focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT)
        return std::nullopt;
    // The focus often lies on a nested window, so it is traced up to its top-level one. Here the
    // result may be a frame, while the property above names a client.
    const quint32 topLevel = topLevelOf(focus->focus);
    return topLevel == XCB_NONE ? std::nullopt : std::optional(topLevel);
}

std::optional<qint32> EwmhWindows::activePID()
{
    const std::optional<quint32> window = activeWindow();
    // Works for a client and for a frame alike, since pidOf also looks one level inside.
    return window ? pidOf(*window) : std::nullopt;
}

bool EwmhWindows::activeWindowHolds(const QList<quint32>& windows)
{
    const std::optional<quint32> active = activeWindow();
    if (!active)
        return false;
    // Both sides are reduced to their top-level window, as ids alone would not match: an icon
    // embedded in a tray has the tray's top-level window as its own. XCB_NONE is ruled out first,
    // or a vanished window in the list would equal a vanished holder.
    const quint32 holder = topLevelOf(*active);
    return holder != XCB_NONE
        && std::any_of(windows.begin(), windows.end(), [&](quint32 window) { return topLevelOf(window) == holder; });
}

// Descends from the root along the child under the pointer, one query a level. A listed window is
// met on the way down before anything inside it, which is why inner windows count. No further
// child means the pointer rests on a window not in the list.
bool EwmhWindows::pointerIsOn(const QList<quint32>& windows)
{
    xcb_connection_t* connection = m_x->get();
    quint32 window = m_x->root();
    for (int depth = 0; depth < 64; ++depth) {
        auto pointer = ownReply(xcb_query_pointer_reply(connection, xcb_query_pointer(connection, window), nullptr));
        if (!pointer || pointer->child == XCB_NONE)
            return false;
        window = pointer->child;
        if (windows.contains(window))
            return true;
    }
    return false;
}

std::optional<qint32> EwmhWindows::pidAt(QPointF point)
{
    // The pixel a pointer moved to the point lands on.
    const QPoint pixel(int(std::lround(point.x())), int(std::lround(point.y())));
    // The root's children are in stacking order, bottom first. A window
    // manager's frame carries its client's input shape.
    const QList<quint32> stack = childrenOf(m_x->get(), m_x->root());
    for (auto window = stack.crbegin(); window != stack.crend(); ++window) {
        if (!isViewable(*window))
            continue;
        // A window that vanished becomes an empty rectangle, which contains no pixel.
        const QRect frame = frameOf(*window).value_or(QRectF()).toRect();
        // The shape is in the window's coordinates, so the corner is subtracted: pixel (110, 60)
        // on a frame at (100, 50) is tested as (10, 10). The rectangle goes first to spare the
        // shape queries for windows elsewhere. The first hit ends the search, even if its process
        // is unknown.
        if (frame.contains(pixel) && InputShape::of(m_x->get(), *window).contains(pixel - frame.topLeft()))
            return pidOf(*window);
    }
    return std::nullopt;
}

// What a window manager gives the keyboard to when the active window goes:
// not a panel or the desktop (trays and task bars are docks stacked above
// every application), nor a minimised window or one on another workspace.
bool EwmhWindows::takesKeyboard(quint32 window)
{
    const std::vector<quint32> types = m_x->cardinals(window, m_x->atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM);
    const std::vector<quint32> states = m_x->cardinals(window, m_x->atom("_NET_WM_STATE"), XCB_ATOM_ATOM);
    const auto holds = [this](const std::vector<quint32>& atoms, const char* name) {
        // Both properties are lists, so one matching atom anywhere in them is enough.
        return std::ranges::find(atoms, m_x->atom(name)) != atoms.end();
    };
    if (holds(types, "_NET_WM_WINDOW_TYPE_DOCK") || holds(types, "_NET_WM_WINDOW_TYPE_DESKTOP")
        || holds(states, "_NET_WM_STATE_HIDDEN"))
        return false;
    constexpr quint32 everyWorkspace = 0xFFFFFFFF;
    const auto workspace = m_x->cardinal(window, m_x->atom("_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL);
    const auto shown = m_x->cardinal(m_x->root(), m_x->atom("_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL);
    // With either number unknown there is no workspace to rule the window out by, so it passes. A
    // window on 1 while 0 is shown does not.
    return !workspace || !shown || *workspace == everyWorkspace || *workspace == *shown;
}

std::optional<EwmhWindows::Window> EwmhWindows::topmostTakingKeyboard(const std::function<bool(qint32 pid)>& ofProcess)
{
    const QList<Window> stacked = windows();
    for (auto window = stacked.rbegin(); window != stacked.rend(); ++window) {
        // The process test comes first because it needs no round trip, unlike the property reads.
        if (ofProcess(window->pid) && takesKeyboard(window->id))
            return *window;
    }
    return std::nullopt;
}

void EwmhWindows::activate(qint32 pid)
{
    if (const auto window = topmostTakingKeyboard([pid](qint32 owner) { return owner == pid; }))
        activateWindow(window->id);
}

void EwmhWindows::activateNextAfter(qint32 pid)
{
    // Ids of zero or less name no process. A property value above the signed range lands there
    // too: 4294967295 is read as -1.
    if (const auto window = topmostTakingKeyboard([pid](qint32 owner) { return owner > 0 && owner != pid; }))
        activateWindow(window->id);
}

void EwmhWindows::activateWindow(quint32 window)
{
    // With a window manager the raising is left to it, and the request names the listed window as
    // it is.
    if (m_x->cardinal(m_x->root(), m_x->atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW)) {
        giveKeyboard(window);
        return;
    }
    // Nobody raises it, and the window listed is the frame of a window
    // manager that knows no EWMH (twm): the keyboard goes to the program's
    // own window inside it, which the frame would only pass on to a window
    // under the pointer.
    const quint32 above = XCB_STACK_MODE_ABOVE;
    // Only the stacking changes, not position or size. The request may wait in the buffer, as
    // giveKeyboard flushes at its end.
    xcb_configure_window(m_x->get(), window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    giveKeyboard(clientOf(window));
}

// Searches level by level, nearest first: the window, its children, then its grandchildren. In
// frame, holder, client the client is found on the third and last level.
quint32 EwmhWindows::clientOf(quint32 window)
{
    const xcb_atom_t state = m_x->atom("WM_STATE");
    QList<quint32> level { window };
    for (int depth = 0; depth < 3 && !level.isEmpty(); ++depth) {
        QList<quint32> below;
        for (const quint32 candidate : std::as_const(level)) {
            // The property's type is the same atom as its name, hence the argument given twice.
            // Its value is not looked at; being there is enough.
            if (m_x->cardinal(candidate, state, state))
                return candidate;
            below.append(childrenOf(m_x->get(), candidate));
        }
        level = below;
    }
    return window;
}

bool EwmhWindows::takeKeyboardNamedActive(quint32 window)
{
    const auto active = m_x->cardinal(m_x->root(), m_x->atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    if (!active || *active != window)
        return false;
    xcb_connection_t* connection = m_x->get();
    auto focus = ownReply(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    if (!focus)
        return false;
    // The focus may lie on a window inside ours.
    for (quint32 at = focus->focus; at != XCB_NONE && at != XCB_INPUT_FOCUS_POINTER_ROOT && at != m_x->root();) {
        // Climbing from the focus reached our window, so the keyboard is already in it and nothing
        // is to be done.
        if (at == window)
            return false;
        auto tree = ownReply(xcb_query_tree_reply(connection, xcb_query_tree(connection, at), nullptr));
        // The focused window vanished during the climb, so the focus counts as outside ours and is
        // taken.
        if (!tree)
            break;
        at = tree->parent;
    }
    // Should the window stop being viewable later, the focus reverts to its parent. True tells
    // that the request was sent, not that the server granted it.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
    xcb_flush(connection);
    return true;
}

bool EwmhWindows::takeKeyboardLeftToNoWindow(quint32 window)
{
    xcb_connection_t* connection = m_x->get();
    auto focus = ownReply(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    if (!focus || (focus->focus != XCB_NONE && focus->focus != XCB_INPUT_FOCUS_POINTER_ROOT))
        return false;
    // With None, keys are dropped wherever the pointer is. With PointerRoot they go to the window
    // under the pointer, so the focus is taken only if no child of the root is there.
    if (focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT) {
        auto pointer = ownReply(xcb_query_pointer_reply(connection, xcb_query_pointer(connection, m_x->root()), nullptr));
        if (!pointer || pointer->child != XCB_NONE)
            return false;
    }
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
    xcb_flush(connection);
    return true;
}

void EwmhWindows::giveKeyboard(quint32 window)
{
    xcb_connection_t* connection = m_x->get();
    const quint32 check = m_x->atom("_NET_SUPPORTING_WM_CHECK");
    if (m_x->cardinal(m_x->root(), check, XCB_ATOM_WINDOW)) {
        // Zeroed so that the fields not set below, such as the requestor's own active window, read
        // as none.
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = m_x->atom("_NET_ACTIVE_WINDOW");
        // Source 2: a pager, which window managers obey without focus
        // stealing prevention.
        message.data.data32[0] = 2;
        message.data.data32[1] = XCB_CURRENT_TIME;
        // Sent to the root with the substructure masks, since that is where a window manager
        // listens for such requests.
        xcb_send_event(connection, 0, m_x->root(),
            XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
            reinterpret_cast<const char*>(&message));
    } else {
        // The server refuses the focus to a window that is not viewable. If the window goes away
        // later, keys follow the pointer.
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    }
    xcb_flush(connection);
}

} // namespace velkin
