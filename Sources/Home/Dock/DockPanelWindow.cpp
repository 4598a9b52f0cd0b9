#include "Home/Dock/DockPanelWindow.h"

#include "Core/Coordinates/CoordinateMapper.h"
#include "Desktop/CompositorShape.h"
#include "Desktop/DesktopScreens.h"
#include "Desktop/WindowStack.h"
#include "Desktop/X11WindowPlacement.h"
#include "SharedUI/ShapeArea.h"
#include "SharedUI/Views.h"

#include <QQuickItem>
#include <QSurfaceFormat>

#include <utility>

namespace velkin {

DockPanelWindow::DockPanelWindow(QQmlEngine& engine, const CompositorWatch& compositor, const QString& title,
    const QString& view, const QVariantMap& properties, bool takesKeyboard)
    : m_takesKeyboardOnlyByKeys(!takesKeyboard)
{
    setTitle(title);
    Qt::WindowFlags flags = Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint;
    if (!takesKeyboard)
        flags |= Qt::WindowDoesNotAcceptFocus;
    setFlags(flags);
    QSurfaceFormat surface = format();
    surface.setAlphaBufferSize(8);
    setFormat(surface);
    setColor(Qt::transparent);

    m_content = Views::make(engine, QStringLiteral("Home"), view, properties);
    m_content->setParentItem(contentItem());
    m_content->setSize(size());
    connect(this, &QWindow::widthChanged, m_content.get(), &QQuickItem::setWidth);
    connect(this, &QWindow::heightChanged, m_content.get(), &QQuickItem::setHeight);

    create();
    X11WindowPlacement::keepAboveOnEveryWorkspace(*this);
    m_shape = new CompositorShape(
        *this, compositor, [this] { return ShapeArea::region(*contentItem(), QRect(QPoint(), size())); },
        CompositorShape::Input::FollowsDrawing, this);
    // Read once the frame's items are laid out: positioners place them
    // after the frame's animations.
    connect(this, &QQuickWindow::afterAnimating, m_shape, &CompositorShape::reshape, Qt::QueuedConnection);
    connect(this, &QWindow::widthChanged, m_shape, &CompositorShape::reshape, Qt::QueuedConnection);
    connect(this, &QWindow::heightChanged, m_shape, &CompositorShape::reshape, Qt::QueuedConnection);
    connect(this, &QWindow::activeChanged, this, &DockPanelWindow::keyboardChanged);
}

DockPanelWindow::~DockPanelWindow()
{
    // The view goes before the window it is drawn in.
    m_content.reset();
}

QString DockPanelWindow::dockTitle()
{
    return QStringLiteral("Velkin agent dock");
}

QString DockPanelWindow::approvalTitle()
{
    return QStringLiteral("Velkin approval");
}

void DockPanelWindow::setFrame(const QRectF& frame)
{
    m_frame = frame;
    setGeometry(CoordinateMapper::desktopFromGlobal(frame, DesktopScreens::primaryFrame()).toRect());
}

void DockPanelWindow::orderFront()
{
    show();
    // Under the overlay still, whose companion draws over the dock.
    WindowStack::raise(*this);
}

void DockPanelWindow::orderOut()
{
    m_keyboardWhenExposed = false;
    hide();
}

void DockPanelWindow::takeKeyboard(const QString& chatID)
{
    m_keyboardByKeys = true;
    setFlag(Qt::WindowDoesNotAcceptFocus, false);
    // A window just shown is on the screen only once the server (under a
    // window manager, the manager) has mapped it, and the server gives no
    // keyboard to a window that is not there yet: a card opened by Return
    // asks when it is exposed. A manager without EWMH (twm) passes nothing
    // on later, so asked at once the keys stayed on the face.
    if (isExposed())
        giveKeyboard();
    else
        m_keyboardWhenExposed = true;
    QMetaObject::invokeMethod(m_content.get(), "takeKeyboard", Q_ARG(QVariant, chatID));
}

void DockPanelWindow::exposeEvent(QExposeEvent* event)
{
    QQuickWindow::exposeEvent(event);
    if (isExposed() && std::exchange(m_keyboardWhenExposed, false))
        giveKeyboard();
}

void DockPanelWindow::giveKeyboard()
{
    // Asked as a pager asks: the keys that asked went to another window.
    X11WindowPlacement::giveKeyboard(*this);
}

// A window that takes the keyboard only by keys takes no click's focus again
// once the keyboard has left it.
void DockPanelWindow::keyboardChanged()
{
    if (isActive())
        return;
    m_keyboardByKeys = false;
    if (m_takesKeyboardOnlyByKeys)
        setFlag(Qt::WindowDoesNotAcceptFocus, true);
}

} // namespace velkin
