#include "Desktop/OnTopKeeper.h"

#include "Desktop/WindowStack.h"
#include "Desktop/X11Unavailable.h"
#include "Desktop/X11WindowPlacement.h"
#include "Desktop/XcbEvent.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <utility>

namespace velkin {

OnTopKeeper::OnTopKeeper(QObject* parent)
    : QObject(parent)
{
    try {
        m_connection = X11Connection::ofApplication();
    } catch (const X11Unavailable&) {
        return;
    }
    // The maps and restacks of the root window's children.
    if (!m_rootEvents.emplace(m_connection, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY).isSelected())
        return;
    m_managerSelection = m_connection->atom("WM_S0");
    m_windowManager = windowManager();
    m_check.setSingleShot(true);
    m_check.setInterval(0);
    connect(&m_check, &QTimer::timeout, this, &OnTopKeeper::keepInOrder);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

OnTopKeeper::~OnTopKeeper() = default;

bool OnTopKeeper::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    const std::optional<quint8> kind = xcbEventKind(eventType, message);
    if (!kind)
        return false;
    xcb_window_t parent = XCB_NONE;
    xcb_window_t changed = XCB_NONE;
    switch (*kind) {
    case XCB_MAP_NOTIFY: {
        const auto* mapped = static_cast<const xcb_map_notify_event_t*>(message);
        parent = mapped->event;
        changed = mapped->window;
        m_mapped = true;
        break;
    }
    case XCB_CONFIGURE_NOTIFY: {
        const auto* configured = static_cast<const xcb_configure_notify_event_t*>(message);
        parent = configured->event;
        changed = configured->window;
        break;
    }
    default:
        return false;
    }
    if (parent != m_connection->root())
        return false;
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->handle() && xcb_window_t(window->winId()) == changed)
            return false;
    }
    // Once per burst of changes, after the event loop has delivered them.
    m_check.start();
    // Qt sees the event too.
    return false;
}

void OnTopKeeper::keepInOrder()
{
    // Without a window manager a window mapped later covers every one of
    // ours; with one, only those that bypass it are ours to move, since
    // asking it to raise a frame restacks its frames again.
    const quint32 manager = windowManager();
    const bool replaced = manager != std::exchange(m_windowManager, manager);
    const bool mapped = std::exchange(m_mapped, false);
    // A frame mapped: the window manager may have taken one of ours on
    // again (or all of them, a new one) as it found it, without its states.
    if (manager != XCB_NONE && (replaced || mapped))
        X11WindowPlacement::keepShownWindowsAboveOnEveryWorkspace();
    if (mapped && manager == XCB_NONE)
        WindowStack::restack();
    else if (!WindowStack::isInOrder())
        WindowStack::restackBypassing();
}

quint32 OnTopKeeper::windowManager() const
{
    return m_connection->selectionOwner(m_managerSelection);
}

} // namespace velkin
