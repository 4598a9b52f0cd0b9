#include "Home/Notch/NotchWindow.h"

#include "Core/Coordinates/CoordinateMapper.h"
#include "Core/Notch/NotchTiming.h"
#include "Desktop/CompositorShape.h"
#include "Desktop/DesktopScreens.h"
#include "Desktop/EwmhWindows.h"
#include "Desktop/WindowStack.h"
#include "Desktop/X11Connection.h"
#include "Desktop/X11Unavailable.h"
#include "Desktop/X11WindowPlacement.h"
#include "Home/Kit/NotchViewGeometry.h"
#include "Home/Notch/NotchHoverView.h"
#include "Home/NotchState.h"
#include "SharedUI/DrawnRegion.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/ViewError.h"
#include "SharedUI/Views.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QScreen>
#include <QSurfaceFormat>

namespace velkin {

namespace {

// A frame of global screen points in Qt's virtual desktop.
QRect desktopRect(const QRectF& global)
{
    return CoordinateMapper::desktopFromGlobal(global, DesktopScreens::primaryFrame()).toRect();
}

} // namespace

NotchWindow::NotchWindow(const NotchPanelSetup& setup, QScreen* screen, QQmlEngine& engine, NotchState& state,
    const Clock& clock, std::unique_ptr<QObject> lists, const CompositorWatch& compositor)
    : m_setup(setup)
    , m_clock(new FrameClock(clock, this))
    , m_lists(lists.release())
{
    m_lists->setParent(this);
    setTitle(title());
    updateFlags();
    QSurfaceFormat surface = format();
    surface.setAlphaBufferSize(8);
    setFormat(surface);
    setColor(Qt::transparent);
    if (screen)
        setScreen(screen);

    m_content = Views::make(engine, QStringLiteral("Home"), QStringLiteral("NotchPanelView"),
        {
            { QStringLiteral("state"), QVariant::fromValue(&state) },
            { QStringLiteral("clock"), QVariant::fromValue(m_clock) },
            { QStringLiteral("lists"), QVariant::fromValue(m_lists) },
            { QStringLiteral("displayID"), double(setup.displayID) },
            { QStringLiteral("geometry"),
                QVariant::fromValue(NotchViewGeometry::of(setup.geometry, setup.homeGeometry)) },
        });
    m_hover = qobject_cast<NotchHoverView*>(m_content.get());
    if (!m_hover)
        throw ViewError(QStringLiteral("The notch panel's root is not a NotchHoverView."));
    m_content->setParentItem(contentItem());
    m_content->setSize(size());
    connect(this, &QWindow::widthChanged, m_content.get(), &QQuickItem::setWidth);
    connect(this, &QWindow::heightChanged, m_content.get(), &QQuickItem::setHeight);
    connectHoverView();

    m_resize.setDuration(int(NotchTiming::introBarResize.count()));
    m_resize.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&m_resize, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { setGeometry(value.toRect()); });

    create();
    X11WindowPlacement::keepAboveOnEveryWorkspace(*this);
    // Home steps down under our settings, which must not lift it again.
    X11WindowPlacement::keepOutOfApplicationGroup(*this);
    // Takes the pointer where it draws and where its views take the pointer
    // without drawing (home's resize handles), which without a compositing
    // manager is also all it shows: the pill's room beside it lets clicks
    // through and shows no black box. Under a manager the resting notch
    // takes the pointer over its whole rectangle, clear but for its capsule;
    // without one it shows, and so takes the pointer on, the capsule alone.
    m_shape = new CompositorShape(
        *this, compositor, [this] { return DrawnRegion::of(*contentItem(), QRect(QPoint(), size())); },
        CompositorShape::Input::FollowsDrawing, this,
        [this] { return DrawnRegion::takingPointer(*contentItem(), QRect(QPoint(), size())); });
    // Read once the frame's items are laid out: positioners place them
    // after the frame's animations.
    connect(this, &QQuickWindow::afterAnimating, m_shape, &CompositorShape::reshape, Qt::QueuedConnection);
}

NotchWindow::~NotchWindow()
{
    // The views go before the window they are drawn in.
    m_content.reset();
}

QString NotchWindow::title()
{
    return QStringLiteral("Velkin notch");
}

void NotchWindow::connectHoverView()
{
    // Each runs once the event that caused it has been handled.
    connect(m_hover, &NotchHoverView::clicked, this, [this] {
        if (m_handlers.onClick)
            m_handlers.onClick();
    }, Qt::QueuedConnection);
    connect(m_hover, &NotchHoverView::hoverChanged, this, [this](bool inside) {
        if (m_handlers.onHoverChanged)
            m_handlers.onHoverChanged(inside);
    }, Qt::QueuedConnection);
    connect(m_hover, &NotchHoverView::dragEntered, this, [this] {
        if (m_handlers.onDragEntered)
            m_handlers.onDragEntered();
    }, Qt::QueuedConnection);
    connect(m_hover, &NotchHoverView::dropTargetChanged, this, [this](bool target) {
        if (m_handlers.onDropTargetChanged)
            m_handlers.onDropTargetChanged(target);
    }, Qt::QueuedConnection);
    connect(m_hover, &NotchHoverView::filesDropped, this, [this](const QList<QUrl>& files) {
        if (m_handlers.onFilesDropped)
            m_handlers.onFilesDropped(files);
    }, Qt::QueuedConnection);
}

void NotchWindow::setHandlers(NotchPanelHandlers handlers)
{
    m_handlers = std::move(handlers);
}

void NotchWindow::setFrame(const QRectF& frame, bool animate)
{
    m_frame = frame;
    m_hover->setHitRects(m_setup.geometry.hitRects(frame));
    const QRect target = desktopRect(frame);
    m_resize.stop();
    if (!animate) {
        setGeometry(target);
        return;
    }
    m_resize.setStartValue(geometry());
    m_resize.setEndValue(target);
    m_resize.start();
}

void NotchWindow::setLevel(NotchPanelLevel level)
{
    if (m_level == level)
        return;
    m_level = level;
    updateFlags();
    if (level != NotchPanelLevel::UnderSystemUI && isVisible())
        WindowStack::raise(*this);
}

void NotchWindow::setAllowsKey(bool allows)
{
    if (m_allowsKey == allows)
        return;
    m_allowsKey = allows;
    const bool hadKeyboard = isActive();
    updateFlags();
    // The window manager leaves the keyboard on a window that stopped taking
    // it: it goes back to the app that had it before.
    if (!allows && hadKeyboard && m_keyboardOwner) {
        try {
            EwmhWindows(X11Connection::ofApplication()).activate(*m_keyboardOwner);
        } catch (const X11Unavailable&) {
        }
    }
    if (!allows)
        m_keyboardOwner.reset();
}

// The notch and the open home stay above other windows; home under an open
// menu or dialog of ours lets it come in front.
void NotchWindow::updateFlags()
{
    Qt::WindowFlags flags = Qt::FramelessWindowHint | Qt::Tool | X11WindowPlacement::placedAsAsked();
    if (m_level != NotchPanelLevel::UnderSystemUI)
        flags |= Qt::WindowStaysOnTopHint;
    if (!m_allowsKey)
        flags |= Qt::WindowDoesNotAcceptFocus;
    setFlags(flags);
}

void NotchWindow::orderFront()
{
    show();
    // Under the overlay still, whose companion draws over home.
    WindowStack::raise(*this);
}

void NotchWindow::orderOut()
{
    hide();
}

void NotchWindow::makeKey()
{
    orderFront();
    if (!m_allowsKey)
        return;
    if (!isActive()) {
        try {
            // One of our own windows in front (the settings) keeps the app
            // that had the keyboard before home took it first.
            const std::optional<qint32> front = EwmhWindows(X11Connection::ofApplication()).activePID();
            if (front && *front != qint32(QCoreApplication::applicationPid()))
                m_keyboardOwner = front;
        } catch (const X11Unavailable&) {
        }
    }
    // Home opens on keys and clicks that other applications had: our
    // shortcut, the tray.
    X11WindowPlacement::giveKeyboard(*this);
}

bool NotchWindow::isKey() const
{
    return isActive();
}

void NotchWindow::keyPressEvent(QKeyEvent* event)
{
    QQuickWindow::keyPressEvent(event);
    // Escape that no view took is the panel's.
    if (!event->isAccepted() && event->key() == Qt::Key_Escape && m_handlers.onEscape) {
        event->accept();
        QMetaObject::invokeMethod(this, [this] {
            if (m_handlers.onEscape)
                m_handlers.onEscape();
        }, Qt::QueuedConnection);
    }
}

} // namespace velkin
