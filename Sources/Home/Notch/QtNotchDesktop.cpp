#include "Home/Notch/QtNotchDesktop.h"

#include "Core/Coordinates/CoordinateMapper.h"
#include "Core/Coordinates/DisplayIdentifier.h"
#include "Desktop/DesktopScreens.h"
#include "Desktop/EwmhWindows.h"
#include "Desktop/OwnWindowsHidden.h"
#include "Desktop/RootFocusWatch.h"
#include "Desktop/ScreenChangeWatcher.h"
#include "Desktop/X11Connection.h"
#include "Desktop/X11Unavailable.h"
#include "Home/Notch/ScrollGestureReader.h"

#include <QCursor>
#include <QGuiApplication>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QQuickItem>
#include <QScreen>
#include <QWheelEvent>
#include <QWindow>

#include <memory>
#include <utility>

namespace velkin {

namespace {

// Sees every event of the application before its target does, while it
// lives. Events reach a window first and are then passed on to the item or
// widget that takes them, so only the window's delivery is looked at.
class WindowEventFilter final : public QObject {
public:
    using Filter = std::function<bool(QEvent&)>;

    explicit WindowEventFilter(Filter filter) : m_filter(std::move(filter)) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return watched->isWindowType() && m_filter(*event);
    }

private:
    Filter m_filter;
};

} // namespace

QtNotchDesktop::QtNotchDesktop(QObject* parent)
    : QObject(parent)
    , m_screens(new ScreenChangeWatcher(ScreenChangeWatcher::Geometry::FrameAndWorkArea, this))
{
    connect(m_screens, &ScreenChangeWatcher::screensChanged, this, [this] {
        if (m_displaysChanged)
            m_displaysChanged();
    });
    qApp->installEventFilter(this);
}

QtNotchDesktop::~QtNotchDesktop() = default;

QList<NotchDisplay> QtNotchDesktop::displays() const
{
    const QRectF primary = DesktopScreens::primaryFrame();
    QList<NotchDisplay> displays;
    for (const QScreen* screen : QGuiApplication::screens()) {
        displays.append({
            .displayID = DisplayIdentifier::fromName(screen->name()),
            .frame = CoordinateMapper::globalFromDesktop(QRectF(screen->geometry()), primary),
            .visibleFrame = CoordinateMapper::globalFromDesktop(QRectF(screen->availableGeometry()), primary),
        });
    }
    return displays;
}

QPointF QtNotchDesktop::mouseLocation() const
{
    return CoordinateMapper::globalFromDesktop(QPointF(QCursor::pos()), DesktopScreens::primaryFrame());
}

QScreen* QtNotchDesktop::screen(quint32 displayID) const
{
    return DesktopScreens::ofDisplay(displayID);
}

void QtNotchDesktop::setDisplaysChangedHandler(std::function<void()> handler)
{
    m_displaysChanged = std::move(handler);
}

void QtNotchDesktop::setMenuTrackingHandler(std::function<void(bool)> handler)
{
    m_menuTracking = std::move(handler);
}

bool QtNotchDesktop::eventFilter(QObject* watched, QEvent* event)
{
    const bool shown = event->type() == QEvent::Show;
    if ((shown || event->type() == QEvent::Hide) && watched->isWindowType()) {
        auto* window = static_cast<QWindow*>(watched);
        if (window->type() == Qt::Popup) {
            const bool changed = shown ? !m_openMenus.contains(window) : m_openMenus.remove(window);
            if (shown)
                m_openMenus.insert(window);
            if (changed)
                menuTracking(shown);
        }
    }
    return false;
}

void QtNotchDesktop::menuTracking(bool open)
{
    QMetaObject::invokeMethod(
        this,
        [this, open] {
            if (m_menuTracking)
                m_menuTracking(open);
        },
        Qt::QueuedConnection);
}

NotchDesktop::Monitor QtNotchDesktop::monitorKeys(KeyHandler handler)
{
    return std::make_unique<WindowEventFilter>([handler = std::move(handler)](QEvent& event) {
        if (event.type() != QEvent::KeyPress)
            return false;
        const auto& key = static_cast<const QKeyEvent&>(event);
        return handler(key.key(), key.modifiers(), key.text());
    });
}

NotchDesktop::Monitor QtNotchDesktop::monitorScrolls(ScrollHandler handler)
{
    return std::make_unique<WindowEventFilter>(
        [handler = std::move(handler), reader = ScrollGestureReader()](QEvent& event) mutable {
            if (event.type() != QEvent::Wheel)
                return false;
            return handler(reader.read(static_cast<const QWheelEvent&>(event)));
        });
}

namespace {

// Whether another application has the keyboard now, taken by the user's
// turning to it. Window managers take the keyboard from us when the user
// clicks our status icon, whose window the tray holds: Openbox gives it to
// the tray, Xfwm4 to another window. Either way the pointer is on our own
// window, and the user turned to us. Without a window manager nobody names
// the active window, and a loss of the keyboard counts unless the pointer is
// on one of ours.
bool notchKeyboardWentToOtherApplication()
{
    QList<quint32> own;
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (window->isVisible() && window->handle())
            own.append(quint32(window->winId()));
    }
    try {
        EwmhWindows windows(X11Connection::ofApplication());
        const std::optional<qint32> front = windows.activePID();
        if (front == qint32(QCoreApplication::applicationPid()))
            return false;
        return !windows.activeWindowHolds(own) && !windows.pointerIsOn(own);
    } catch (const X11Unavailable&) {
        return true;
    }
}

} // namespace

NotchDesktop::Monitor QtNotchDesktop::monitorDeactivation(std::function<void()> handler)
{
    auto monitor = std::make_unique<QObject>();
    // A window manager whose keyboard follows the pointer moves it while our
    // windows are cut out of a screenshot, as the pointer finds itself on
    // what lies beneath: such a loss is judged once they are back, when the
    // pointer is on them again.
    auto deferred = std::make_shared<bool>(false);
    const auto judge = [handler] {
        if (QGuiApplication::applicationState() != Qt::ApplicationActive && notchKeyboardWentToOtherApplication())
            handler();
    };
    const auto changed = [judge, deferred] {
        if (OwnWindowsHidden::areHidden())
            *deferred = true;
        else
            judge();
    };
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, monitor.get(), changed, Qt::QueuedConnection);
    // Where the keyboard is the pointer's window's (X's PointerRoot), Qt
    // counts us inactive already when another program's window takes it.
    try {
        const auto* focus = new RootFocusWatch(monitor.get());
        connect(focus, &RootFocusWatch::changed, monitor.get(), changed, Qt::QueuedConnection);
    } catch (const X11Unavailable&) {
    }
    OwnWindowsHidden::whenShown(monitor.get(), [judge, deferred] {
        if (std::exchange(*deferred, false))
            judge();
    });
    return monitor;
}

bool QtNotchDesktop::textFieldHasFocus() const
{
    QObject* focus = QGuiApplication::focusObject();
    if (!focus)
        return false;
    // Whatever takes text input says so to the input method.
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(focus, &query);
    return query.value(Qt::ImEnabled).toBool();
}

bool QtNotchDesktop::controlHasFocus() const
{
    const auto* item = qobject_cast<const QQuickItem*>(QGuiApplication::focusObject());
    return item && item->activeFocusOnTab() && !textFieldHasFocus();
}

void QtNotchDesktop::deactivate()
{
    if (QGuiApplication::applicationState() != Qt::ApplicationActive)
        return;
    try {
        // The keyboard goes where it would had our windows been closed.
        EwmhWindows(X11Connection::ofApplication()).activateNextAfter(qint32(QCoreApplication::applicationPid()));
    } catch (const X11Unavailable&) {
    }
}

} // namespace velkin
