#include "Overlay/OverlayWindow.h"

#include "Desktop/X11WindowPlacement.h"
#include "Overlay/BuddyState.h"
#include "Overlay/OverlayQml.h"

#include <QQuickItem>
#include <QScreen>
#include <QSurfaceFormat>

namespace velkin {

OverlayWindow::OverlayWindow(quint32 displayID, QScreen& screen, QQmlEngine& engine, BuddyState& state)
    : m_displayID(displayID)
{
    setTitle(title());
    setFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput
             | Qt::WindowDoesNotAcceptFocus | Qt::Tool);
    QSurfaceFormat surface = format();
    surface.setAlphaBufferSize(8);
    setFormat(surface);
    setColor(Qt::transparent);
    setScreen(&screen);
    setGeometry(screen.geometry());

    m_scene = OverlayQml::make(engine, QStringLiteral("OverlayScene"),
                               { { QStringLiteral("state"), QVariant::fromValue(&state) },
                                 { QStringLiteral("displayID"), double(displayID) } });
    m_scene->setParentItem(contentItem());
    m_scene->setSize(size());
    connect(this, &QWindow::widthChanged, m_scene.get(), &QQuickItem::setWidth);
    connect(this, &QWindow::heightChanged, m_scene.get(), &QQuickItem::setHeight);

    create();
    X11WindowPlacement::keepAboveOnEveryWorkspace(*this);
    show();
    raise();
}

OverlayWindow::~OverlayWindow()
{
    // The scene's items go before the window they are drawn in.
    m_scene.reset();
}

QString OverlayWindow::title()
{
    return QStringLiteral("Velkin overlay");
}

} // namespace velkin
