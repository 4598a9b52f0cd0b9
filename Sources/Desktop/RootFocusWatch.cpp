#include "Desktop/RootFocusWatch.h"

#include "Desktop/XcbEvent.h"

#include <QCoreApplication>

namespace velkin {

RootFocusWatch::RootFocusWatch(QObject* parent)
    : QObject(parent)
    , m_connection(X11Connection::ofApplication())
    , m_rootEvents(m_connection, XCB_EVENT_MASK_FOCUS_CHANGE)
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

RootFocusWatch::~RootFocusWatch() = default;

bool RootFocusWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    const std::optional<quint8> kind = xcbEventKind(eventType, message);
    // Focus in and focus out share one layout.
    if ((kind == XCB_FOCUS_IN || kind == XCB_FOCUS_OUT)
        && static_cast<const xcb_focus_in_event_t*>(message)->event == m_connection->root())
        Q_EMIT changed();
    // Qt sees the event too: the watch only listens.
    return false;
}

} // namespace velkin
