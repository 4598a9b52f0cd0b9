#include "Overlay/QtOverlayDesktop.h"

#include "Core/Coordinates/CoordinateMapper.h"
#include "Core/Coordinates/DisplayIdentifier.h"
#include "Overlay/MotionPreference.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace velkin {

namespace {

QRectF primaryGeometry()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? QRectF(primary->geometry()) : QRectF();
}

} // namespace

QtOverlayDesktop::QtOverlayDesktop(QObject* parent)
    : QObject(parent)
    , m_motion(new MotionPreference(this))
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(0);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        if (m_handler)
            m_handler();
    });
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watch(screen);
        m_settle.start();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, &m_settle, qOverload<>(&QTimer::start));
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, &m_settle, qOverload<>(&QTimer::start));
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
}

void QtOverlayDesktop::watch(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, &m_settle, qOverload<>(&QTimer::start));
}

QList<OverlayDisplay> QtOverlayDesktop::displays() const
{
    const QRectF primary = primaryGeometry();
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
    return CoordinateMapper::globalFromDesktop(QPointF(QCursor::pos()), primaryGeometry());
}

bool QtOverlayDesktop::reducesMotion() const
{
    return m_motion->reducesMotion();
}

void QtOverlayDesktop::setDisplaysChangedHandler(std::function<void()> handler)
{
    m_handler = std::move(handler);
}

QScreen* QtOverlayDesktop::screen(quint32 displayID) const
{
    for (QScreen* screen : QGuiApplication::screens()) {
        if (DisplayIdentifier::fromName(screen->name()) == displayID)
            return screen;
    }
    return nullptr;
}

} // namespace velkin
