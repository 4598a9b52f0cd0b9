/*
 * Builds the panel's transparent, frameless window around one QML view, which is given the model
 * and a frame clock. The flags and surface format are set first, then the view is made, and only
 * then is the native window created, so that its workspace and stacking level are arranged before
 * it is shown. From there on, each animated frame queues a reshape from what the items draw.
 */
#include "Onboarding/Permissions/PermissionPanelWindow.h"

#include "Desktop/CompositorShape.h"
#include "Desktop/CompositorWatch.h"
#include "Desktop/WindowStack.h"
#include "Desktop/X11WindowPlacement.h"
#include "Onboarding/Permissions/PermissionPanelModel.h"
#include "SharedUI/DrawnRegion.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/Views.h"

#include <QQuickItem>
#include <QSurfaceFormat>

namespace velkin {

PermissionPanelWindow::PermissionPanelWindow(QQmlEngine& engine, PermissionPanelModel& model, const Clock& clock)
    : m_clock(new FrameClock(clock, this))
    , m_compositor(new CompositorWatch(this))
{
    setTitle(title());
    setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    QSurfaceFormat surface = format();
    // Asked for before `create()`, because the native window takes its format then; without alpha
    // bits the transparent colour may come out opaque.
    surface.setAlphaBufferSize(8);
    setFormat(surface);
    setColor(Qt::transparent);

    m_content = Views::make(engine, QStringLiteral("Onboarding"), QStringLiteral("PermissionPanelView"),
        { { QStringLiteral("panel"), QVariant::fromValue(&model) },
            { QStringLiteral("clock"), QVariant::fromValue(m_clock) } });
    m_content->setParentItem(contentItem());
    create();
    X11WindowPlacement::keepAboveOnEveryWorkspace(*this);
    WindowStack::setLevel(*this, WindowLevel::SetUpPanel);
    // The lambda reads `size()` at each call, so the region follows a later `setGeometry()`.
    auto* shape = new CompositorShape(
        *this, *m_compositor, [this] { return DrawnRegion::of(*contentItem(), QRect(QPoint(), size())); },
        CompositorShape::Input::Untouched, this);
    // Read once the frame's items are laid out and animated.
    connect(this, &QQuickWindow::afterAnimating, shape, &CompositorShape::reshape, Qt::QueuedConnection);
}

PermissionPanelWindow::~PermissionPanelWindow()
{
    // The views go before the window they are drawn in.
    m_content.reset();
}

QString PermissionPanelWindow::title()
{
    return QStringLiteral("Velkin permissions");
}

} // namespace velkin
