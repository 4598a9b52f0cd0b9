#include "Desktop/CompositorWatch.h"

#include "Core/Support/Log.h"
#include "Desktop/X11Unavailable.h"
#include "Desktop/XcbEvent.h"
#include "Desktop/XcbReply.h"

#include <QCoreApplication>

#include <xcb/xfixes.h>

namespace velkin {

namespace {

constexpr quint32 ownerEvents = XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER
    | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE;

} // namespace

CompositorWatch::CompositorWatch(QObject* parent)
    : QObject(parent)
{
    try {
        follow(X11Connection::ofApplication());
    } catch (const X11Unavailable&) {
        // Another window system: it composites.
    }
}

void CompositorWatch::follow(std::shared_ptr<X11Connection> connection)
{
    xcb_connection_t* x = connection->get();
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(x, &xcb_xfixes_id);
    const xcb_atom_t selection = connection->atom("_NET_WM_CM_S0");
    m_isActive = connection->selectionOwner(selection) != XCB_NONE;
    if (!extension || !extension->present || selection == XCB_ATOM_NONE) {
        qCWarning(Log::general) << "The X server has no XFixes extension: a compositing manager that starts or stops"
                                   " later goes unnoticed";
        return;
    }
    // The version must be announced before any other XFixes request.
    ownReply(xcb_xfixes_query_version_reply(x, xcb_xfixes_query_version(x, 1, 0), nullptr));
    m_connection = std::move(connection);
    m_selection = selection;
    m_firstEvent = extension->first_event;
    // Left selected when the watch goes: XFixes keeps one mask per client,
    // and this connection is Qt's own, shared with every other watch and
    // with Qt's own notice of the manager.
    xcb_xfixes_select_selection_input(x, m_connection->root(), selection, ownerEvents);
    xcb_flush(x);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool CompositorWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    const auto* notice = xcbEventOf<xcb_xfixes_selection_notify_event_t>(
        eventType, message, quint8(m_firstEvent + XCB_XFIXES_SELECTION_NOTIFY));
    if (!notice || notice->selection != m_selection || notice->window != m_connection->root())
        return false;
    const bool active = notice->owner != XCB_NONE;
    if (active != m_isActive) {
        m_isActive = active;
        qCInfo(Log::general) << (active ? "A compositing manager runs" : "No compositing manager runs");
        Q_EMIT activeChanged(active);
    }
    // Qt follows the same selection for its own use.
    return false;
}

} // namespace velkin
