#include "Overlay/OverlayWindow.h"

#include "Desktop/CompositorShape.h"
#include "Desktop/WindowStack.h"
#include "Desktop/X11WindowPlacement.h"
#include "Overlay/BuddyState.h"
#include "SharedUI/DrawnRegion.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/Views.h"

#include <QQuickItem>
#include <QScreen>
#include <QSurfaceFormat>

namespace velkin {

OverlayWindow::OverlayWindow(quint32 displayID, QScreen& screen, QQmlEngine& engine, BuddyState& state,
    const Clock& clock, const CompositorWatch& compositor)
    : m_displayID(displayID)
    , m_clock(new FrameClock(clock, this))
{
    setTitle(title());
    // Bypasses the window manager: a frame around it would take the clicks
    // its own empty input shape lets through.
    setFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput
             | Qt::WindowDoesNotAcceptFocus | Qt::Tool | Qt::X11BypassWindowManagerHint);
    QSurfaceFormat surface = format();
    surface.setAlphaBufferSize(8);
    setFormat(surface);
    setColor(Qt::transparent);
    setScreen(&screen);
    setGeometry(screen.geometry());

    m_scene = Views::make(engine, QStringLiteral("Overlay"), QStringLiteral("OverlayScene"),
        { { QStringLiteral("state"), QVariant::fromValue(&state) },
          { QStringLiteral("displayID"), double(displayID) },
          { QStringLiteral("clock"), QVariant::fromValue(m_clock) } });
    m_scene->setParentItem(contentItem());
    m_scene->setSize(size());
    connect(this, &QWindow::widthChanged, m_scene.get(), &QQuickItem::setWidth);
    connect(this, &QWindow::heightChanged, m_scene.get(), &QQuickItem::setHeight);

    create();
    X11WindowPlacement::keepAboveOnEveryWorkspace(*this);
    m_shape = new CompositorShape(
        *this, compositor, [this] { return DrawnRegion::of(*contentItem(), QRect(QPoint(), size())); },
        CompositorShape::Input::Untouched, this);
    // Called after each frame's animations, when every item stands where
    // the frame draws it.
    connect(this, &QQuickWindow::afterAnimating, m_shape, &CompositorShape::reshape);
    // And once more after the frame (InputShapeRenewal).
    connect(this, &QQuickWindow::afterFrameEnd, m_shape, &CompositorShape::reshape);
    show();
    WindowStack::raise(*this);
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
