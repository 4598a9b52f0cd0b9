#include "Desktop/OnTopKeeper.h"

#include "Desktop/WindowStack.h"
#include "Desktop/X11Unavailable.h"
#include "Desktop/XcbReply.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

namespace velkin {

OnTopKeeper::OnTopKeeper(QObject* parent)
    : QObject(parent)
{
    try {
        m_connection = X11Connection::ofApplication();
    } catch (const X11Unavailable&) {
        return;
    }
    xcb_connection_t* x = m_connection->get();
    m_managerSelection = m_connection->atom("WM_S0");
    // X keeps one event mask per client and window: Qt's selection on the
    // root window is kept, with the maps of its children added.
    const auto attributes = ownReply(
        xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, m_connection->root()), nullptr));
    if (!attributes)
        return;
    if (!(attributes->your_event_mask & XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY)) {
        const quint32 mask = attributes->your_event_mask | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(x, m_connection->root(), XCB_CW_EVENT_MASK, &mask);
        xcb_flush(x);
        m_addedToRootMask = true;
    }
    QCoreApplication::instance()->installNativeEventFilter(this);
}

OnTopKeeper::~OnTopKeeper()
{
    if (!m_addedToRootMask || !m_connection->isOpen())
        return;
    xcb_connection_t* x = m_connection->get();
    const auto attributes = ownReply(
        xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, m_connection->root()), nullptr));
    if (!attributes)
        return;
    const quint32 mask = attributes->your_event_mask & ~quint32(XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    xcb_change_window_attributes(x, m_connection->root(), XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);
}

bool OnTopKeeper::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
        return false;
    const auto* mapped = static_cast<const xcb_map_notify_event_t*>(message);
    if (mapped->event != m_connection->root())
        return false;
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->handle() && xcb_window_t(window->winId()) == mapped->window)
            return false;
    }
    if (!windowManagerRuns())
        raiseOurs();
    // Qt sees the event too.
    return false;
}

bool OnTopKeeper::windowManagerRuns() const
{
    xcb_connection_t* x = m_connection->get();
    const auto owner
        = ownReply(xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, m_managerSelection), nullptr));
    return owner && owner->owner != XCB_NONE;
}

void OnTopKeeper::raiseOurs() const
{
    WindowStack::restack();
}

} // namespace velkin
