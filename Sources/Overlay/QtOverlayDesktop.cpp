/*
 * Answers the overlay's questions about displays, pointer and motion preference from Qt and the
 * desktop helpers. Screens and pointer are both converted against the primary screen's frame, so
 * their positions can be compared directly. Screen changes travel the other way, from the watcher
 * to the one stored handler.
 */
#include "Overlay/QtOverlayDesktop.h"

#include "Core/Coordinates/CoordinateMapper.h"
#include "Core/Coordinates/DisplayIdentifier.h"
#include "Desktop/DesktopScreens.h"
#include "Desktop/MotionPreference.h"
#include "Desktop/PointerMotionWatch.h"
#include "Desktop/ScreenChangeWatcher.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace velkin {

QtOverlayDesktop::QtOverlayDesktop(const MotionPreference& motion, QObject* parent)
    : QObject(parent)
    , m_motion(motion)
    , m_screens(new ScreenChangeWatcher(ScreenChangeWatcher::Geometry::Frame, this))
    , m_pointerMotion(PointerMotionWatch::ofApplication())
{
    // The handler is looked up when the signal arrives, so it may be set or replaced at any time
    // after construction; while it is empty, changes are dropped.
    connect(m_screens, &ScreenChangeWatcher::screensChanged, this, [this] {
        if (m_handler)
            m_handler();
    });
}

QtOverlayDesktop::~QtOverlayDesktop() = default;

QList<OverlayDisplay> QtOverlayDesktop::displays() const
{
    // Read once per call, so that the whole list is converted against the same frame.
    const QRectF primary = DesktopScreens::primaryFrame();
    QList<OverlayDisplay> displays;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const double rate = screen->refreshRate();
        // Seconds per frame: 50 Hz gives 0.02. A rate of zero or less counts as 60 Hz, which also
        // avoids dividing by zero.
        displays.append({
            .displayID = DisplayIdentifier::fromName(screen->name()),
            .frame = CoordinateMapper::globalFromDesktop(QRectF(screen->geometry()), primary),
            .frameInterval = rate > 0 ? 1 / rate : 1.0 / 60,
        });
    }
    return displays;
}

QPointF QtOverlayDesktop::mouseLocation() const
{
    return CoordinateMapper::globalFromDesktop(QPointF(QCursor::pos()), DesktopScreens::primaryFrame());
}

bool QtOverlayDesktop::callOnPointerMotion(std::function<void()> moved)
{
    // Without a watch this returns false and `moved` is never stored.
    return m_pointerMotion && m_pointerMotion->callOnMotion(std::move(moved));
}

void QtOverlayDesktop::cancelPointerMotionCall()
{
    if (m_pointerMotion)
        m_pointerMotion->cancel();
}

bool QtOverlayDesktop::reducesMotion() const
{
    return m_motion.reducesMotion();
}

void QtOverlayDesktop::setDisplaysChangedHandler(std::function<void()> handler)
{
    m_handler = std::move(handler);
}

QScreen* QtOverlayDesktop::screen(quint32 displayID) const
{
    return DesktopScreens::ofDisplay(displayID);
}

} // namespace velkin
