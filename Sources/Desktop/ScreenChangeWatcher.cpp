/*
 * Funnels the screen signals it hears into one single-shot timer, whose timeout emits
 * screensChanged. Starting the timer again while it runs replaces the pending timeout, so several
 * signals in a row end in one emission. Screens present at the start and those added later both
 * pass through watch.
 */
#include "Desktop/ScreenChangeWatcher.h"

#include <QGuiApplication>
#include <QScreen>

namespace velkin {

ScreenChangeWatcher::ScreenChangeWatcher(Geometry geometry, QObject* parent)
    : QObject(parent)
    , m_geometry(geometry)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(0);
    connect(&m_settle, &QTimer::timeout, this, &ScreenChangeWatcher::screensChanged);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watch(screen);
        m_settle.start();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, &m_settle, qOverload<>(&QTimer::start));
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, &m_settle, qOverload<>(&QTimer::start));
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
}

void ScreenChangeWatcher::watch(QScreen* screen)
{
    // Qt drops these connections with the screen, so a removed one needs no disconnecting.
    connect(screen, &QScreen::geometryChanged, &m_settle, qOverload<>(&QTimer::start));
    if (m_geometry == Geometry::FrameAndWorkArea)
        connect(screen, &QScreen::availableGeometryChanged, &m_settle, qOverload<>(&QTimer::start));
}

} // namespace velkin
