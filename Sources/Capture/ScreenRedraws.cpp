#include "Capture/ScreenRedraws.h"

#include "Desktop/X11Unavailable.h"
#include "Desktop/XcbEvent.h"
#include "Desktop/XcbReply.h"

#include <QCoreApplication>

namespace velkin {

std::unique_ptr<ScreenRedraws> ScreenRedraws::watch()
{
    std::shared_ptr<X11Connection> connection;
    try {
        connection = X11Connection::ofApplication();
    } catch (const X11Unavailable&) {
        return nullptr;
    }
    xcb_connection_t* x = connection->get();
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(x, &xcb_damage_id);
    if (!extension || !extension->present)
        return nullptr;
    // A client announces the version it speaks before its first request.
    const auto version = ownReply(xcb_damage_query_version_reply(
        x, xcb_damage_query_version(x, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));
    if (!version)
        return nullptr;
    return std::unique_ptr<ScreenRedraws>(new ScreenRedraws(std::move(connection), extension->first_event + XCB_DAMAGE_NOTIFY));
}

ScreenRedraws::ScreenRedraws(std::shared_ptr<X11Connection> connection, quint8 notifyEvent)
    : m_connection(std::move(connection))
    , m_notifyEvent(notifyEvent)
    , m_damage(xcb_generate_id(m_connection->get()))
{
    // One event for each rectangle drawn that was not drawn since the
    // damage so far was taken away: the first says that the screen was
    // drawn on, and together they say where.
    xcb_damage_create(m_connection->get(), m_damage, m_connection->root(), XCB_DAMAGE_REPORT_LEVEL_DELTA_RECTANGLES);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

ScreenRedraws::~ScreenRedraws()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
    if (m_connection->isOpen()) {
        xcb_damage_destroy(m_connection->get(), m_damage);
        xcb_flush(m_connection->get());
    }
}

CancelToken ScreenRedraws::next()
{
    // What was drawn until now no longer counts: the next drawing reports
    // anew. Requests on one connection are handled in order, so whatever is
    // read of the screen after this is read after the subtraction.
    xcb_damage_subtract(m_connection->get(), m_damage, XCB_NONE, XCB_NONE);
    m_drawn = CancelToken();
    return m_drawn;
}

void ScreenRedraws::countDrawnFromNow()
{
    m_countedFrom = quint16(xcb_damage_subtract(m_connection->get(), m_damage, XCB_NONE, XCB_NONE).sequence);
    m_counting = true;
    m_drawnArea = QRegion();
}

const QRegion& ScreenRedraws::drawn() const
{
    return m_drawnArea;
}

bool ScreenRedraws::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (const auto* notify = xcbEventOf<xcb_damage_notify_event_t>(eventType, message, m_notifyEvent);
        notify && notify->damage == m_damage) {
        m_drawn.cancel();
        // A report made before the count began carries an earlier request's
        // number (they wrap at 16 bits).
        if (m_counting && qint16(quint16(notify->sequence - m_countedFrom)) >= 0)
            m_drawnArea += QRect(notify->area.x, notify->area.y, notify->area.width, notify->area.height);
        // Qt knows nothing of it.
        return true;
    }
    return false;
}

} // namespace velkin
