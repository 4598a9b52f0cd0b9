#include "Overlay/OverlayWindow.h"

#include "Desktop/CompositorWatch.h"
#include "Desktop/X11WindowPlacement.h"
#include "Overlay/BuddyState.h"
#include "Overlay/DrawnRegion.h"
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
    setFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput
             | Qt::WindowDoesNotAcceptFocus | Qt::Tool);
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
    connect(&compositor, &CompositorWatch::activeChanged, this, &OverlayWindow::composite);
    connect(this, &QQuickWindow::afterAnimating, this, &OverlayWindow::reshape);
    composite(compositor.isActive());
    show();
    raise();
}

OverlayWindow::~OverlayWindow()
{
    // The scene's items go before the window they are drawn in.
    m_scene.reset();
}

void OverlayWindow::composite(bool composited)
{
    m_isShaped = !composited;
    m_shape = QRegion();
    if (composited)
        setMask(QRegion());
    else
        reshape();
}

// Called after each frame's animations, when every item stands where the
// frame draws it.
void OverlayWindow::reshape()
{
    if (!m_isShaped)
        return;
    QRegion shape = DrawnRegion::of(*contentItem(), QRect(QPoint(), size()));
    // An empty mask would mean the whole window: a pixel outside it shapes
    // the window to nothing.
    if (shape.isEmpty())
        shape = QRegion(-1, -1, 1, 1);
    if (shape == m_shape)
        return;
    m_shape = shape;
    setMask(shape);
}

QString OverlayWindow::title()
{
    return QStringLiteral("Velkin overlay");
}

} // namespace velkin
