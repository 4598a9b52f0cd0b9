#include "Home/Dock/WozzleDockWindows.h"

#include "Core/Coordinates/CoordinateMapper.h"
#include "Desktop/CompositorWatch.h"
#include "Desktop/DesktopScreens.h"
#include "Desktop/PointerMotionWatch.h"
#include "Desktop/ScreenChangeWatcher.h"
#include "Home/Dock/DockPanelWindow.h"
#include "Home/Dock/WozzleDockState.h"
#include "SharedUI/FrameClock.h"

#include <QCursor>
#include <QGuiApplication>
#include <QQuickItem>
#include <QScreen>

#include <utility>

namespace velkin {

WozzleDockWindows::WozzleDockWindows(QQmlEngine& engine, const Clock& clock, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
    , m_columnFrames(new FrameClock(clock, this))
    , m_cardFrames(new FrameClock(clock, this))
    , m_compositor(std::make_unique<CompositorWatch>())
    , m_screens(new ScreenChangeWatcher(ScreenChangeWatcher::Geometry::FrameAndWorkArea, this))
    , m_pointerMotion(PointerMotionWatch::ofApplication())
{
    connect(m_screens, &ScreenChangeWatcher::screensChanged, this, &WozzleDockWindows::screensChanged);
}

WozzleDockWindows::~WozzleDockWindows() = default;

void WozzleDockWindows::attach(WozzleDockState& state)
{
    if (m_column)
        return;
    const auto properties = [&](FrameClock* frames) {
        return QVariantMap {
            { QStringLiteral("state"), QVariant::fromValue(&state) },
            { QStringLiteral("clock"), QVariant::fromValue(frames) },
        };
    };
    m_column = std::make_unique<DockPanelWindow>(m_engine, *m_compositor, DockPanelWindow::dockTitle(),
        QStringLiteral("WozzleDockColumnView"), properties(m_columnFrames), false);
    // The card's reply field takes typing; the window takes focus only when
    // clicked into.
    m_card = std::make_unique<DockPanelWindow>(m_engine, *m_compositor, DockPanelWindow::dockTitle(),
        QStringLiteral("WozzleDockCardHost"), properties(m_cardFrames), true);
    // The state's owner made it after these windows, since it reads the
    // dock these windows serve, and may well end it first.
    connect(&state, &QObject::destroyed, this, [this] {
        m_card.reset();
        m_column.reset();
    });
    connect(&state, &WozzleDockState::keyboardToCard, this, [this] {
        m_cardAwaitsKeyboard = true;
        if (isCardShown())
            showCard();
    });
    connect(&state, &WozzleDockState::keyboardToFace, this, [this](const QString& chatID) {
        m_cardAwaitsKeyboard = false;
        if (m_column && m_column->isVisible())
            m_column->takeKeyboard(chatID);
    });
    connect(&state, &WozzleDockState::keyboardLeft, this, [this] {
        if (m_column)
            release(*m_column);
        Q_EMIT keyboardLeft();
    });
}

bool WozzleDockWindows::takeKeyboard()
{
    if (!m_column || !m_column->isVisible())
        return false;
    m_column->takeKeyboard();
    return true;
}

bool WozzleDockWindows::callOnPointerMotion(std::function<void()> moved)
{
    return m_pointerMotion && m_pointerMotion->callOnMotion(std::move(moved));
}

QRectF WozzleDockWindows::mainVisibleFrame()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return CoordinateMapper::globalFromDesktop(QRectF(screen->availableGeometry()), DesktopScreens::primaryFrame());
}

QPointF WozzleDockWindows::pointer()
{
    return CoordinateMapper::globalFromDesktop(QPointF(QCursor::pos()), DesktopScreens::primaryFrame());
}

void WozzleDockWindows::showColumn(const QRectF& frame)
{
    if (!m_column)
        return;
    m_column->setFrame(frame);
    m_column->orderFront();
}

void WozzleDockWindows::hideColumn()
{
    if (m_column)
        m_column->orderOut();
}

bool WozzleDockWindows::isCardShown() const { return m_card && m_card->isVisible(); }

QRectF WozzleDockWindows::cardFrame() const { return m_card ? m_card->frame() : QRectF(); }

void WozzleDockWindows::setCardFrame(const QRectF& frame)
{
    if (m_card)
        m_card->setFrame(frame);
}

void WozzleDockWindows::showCard()
{
    if (!m_card)
        return;
    m_card->orderFront();
    if (std::exchange(m_cardAwaitsKeyboard, false))
        m_card->takeKeyboard();
}

void WozzleDockWindows::hideCard()
{
    if (m_card)
        m_card->orderOut();
}

double WozzleDockWindows::cardContentHeight()
{
    return m_card ? m_card->content().property("cardHeight").toDouble() : 0;
}

// A card the user's keys turned to keeps them when a reply ends, as they go
// on from it; one clicked into gives the keyboard back. Hidden and shown
// again, it would leave the keyboard to the window manager's choice, often
// no window at all.
void WozzleDockWindows::releaseKeyboard()
{
    if (m_card && !m_card->holdsKeyboardByKeys())
        release(*m_card);
}

// Hiding and showing again is what makes a window manager hand the focus
// back without the window leaving the screen.
void WozzleDockWindows::release(DockPanelWindow& window)
{
    if (!window.isActive())
        return;
    window.orderOut();
    window.orderFront();
}

} // namespace velkin
