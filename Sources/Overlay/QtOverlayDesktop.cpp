#include "Overlay/QtOverlayDesktop.h"

#include "Core/Coordinates/CoordinateMapper.h"
#include "Core/Coordinates/DisplayIdentifier.h"
#include "Core/Support/Log.h"
#include "Desktop/DesktopScreens.h"
#include "Desktop/MotionPreference.h"
#include "Desktop/PointerMotionWatch.h"
#include "Desktop/ScreenChangeWatcher.h"
#include "Desktop/X11Unavailable.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace velkin {

QtOverlayDesktop::QtOverlayDesktop(const MotionPreference& motion, QObject* parent)
    : QObject(parent)
    , m_motion(motion)
    , m_screens(new ScreenChangeWatcher(ScreenChangeWatcher::Geometry::Frame, this))
{
    connect(m_screens, &ScreenChangeWatcher::screensChanged, this, [this] {
        if (m_handler)
            m_handler();
    });
    try {
        m_pointerMotion = std::make_unique<PointerMotionWatch>(X11Connection::ofApplication());
    } catch (const X11Unavailable& error) {
        qCInfo(Log::overlay()).noquote()
            << QStringLiteral("The pointer's motion goes unreported, so the companion looks for it on a timer: %1")
                   .arg(error.message());
    }
}

QtOverlayDesktop::~QtOverlayDesktop() = default;

QList<OverlayDisplay> QtOverlayDesktop::displays() const
{
    const QRectF primary = DesktopScreens::primaryFrame();
    QList<OverlayDisplay> displays;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const double rate = screen->refreshRate();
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
    if (!m_pointerMotion)
        return false;
    try {
        m_pointerMotion->callOnMotion(std::move(moved));
    } catch (const X11Unavailable& error) {
        qCWarning(Log::overlay()).noquote()
            << QStringLiteral("The companion looks for the pointer on a timer from now on: %1").arg(error.message());
        m_pointerMotion.reset();
        return false;
    }
    return true;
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
