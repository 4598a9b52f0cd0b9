/*
 * Puts the tour's windows on the screen, moves them and takes them down. The Show me panel and the
 * card are built here through makeWindow; the video goes to its own controller, and the dimming
 * and the microphone menu to functions from the dependencies. The panel's screen is kept in
 * m_screen, and the card comes up on it, so the panel is presented first when the display matters.
 * m_screen and m_cardSize together give the card's place, which is worked out again when the size
 * or the set of screens changes.
 */
#include "Onboarding/Tour/TourWindowController.h"

#include "Core/Coordinates/DisplayIdentifier.h"
#include "Core/Support/Log.h"
#include "Core/Tour/TourLayout.h"
#include "Core/Tour/TourTiming.h"
#include "Desktop/CompositorShape.h"
#include "Desktop/CompositorWatch.h"
#include "Desktop/WindowStack.h"
#include "Desktop/X11WindowPlacement.h"
#include "Onboarding/Tour/IntroVideoWindowController.h"
#include "Onboarding/Tour/ShowMePanelModel.h"
#include "Onboarding/Tour/TourModel.h"
#include "SharedUI/DrawnRegion.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/Views.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

#include <utility>

namespace velkin {

namespace {

using namespace Qt::StringLiterals;

// Where the microphone menu opens on the card: the picker's bottom-left
// corner on the microphone step.
constexpr QPointF micMenuAt { 133, 453.5 };

// Closing a tour window from the window manager would strand the tour: the
// windows stay until the tour takes them away.
class TourWindow final : public QQuickWindow {
public:
    using QQuickWindow::QQuickWindow;

protected:
    // An ignored close event leaves the window open, while destroying the object still takes it
    // down, which is how removeShowMe and removeCard work.
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// The first screen with that display's identifier, else the first screen.
QScreen* screenFor(std::optional<quint32> displayID)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    // Null comes back only when there is no screen at all; the callers check for it and then show
    // or move nothing.
    if (screens.isEmpty())
        return nullptr;
    if (displayID) {
        for (QScreen* screen : screens) {
            if (DisplayIdentifier::fromName(screen->name()) == *displayID)
                return screen;
        }
    }
    return screens.first();
}

// The rounded card lets what lies behind show at its corners even where
// translucency is not drawn.
QRegion roundedRegion(QSize size)
{
    // The curve becomes a polygon with whole-number corners, so the region's edge follows whole
    // pixels.
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(), size), TourLayout::cardRadius, TourLayout::cardRadius);
    return QRegion(path.toFillPolygon().toPolygon());
}

// A card of the tour: managed, so that it takes clicks and, where it takes
// typing, the keyboard from the window manager; above the tour's dimming.
std::unique_ptr<QQuickWindow> makeWindow(const QString& title, QScreen* screen, const QRectF& frame,
    std::unique_ptr<QQuickItem> view, Qt::WindowFlags focus)
{
    // Flags, screen and geometry are set before create makes the native window. The window is
    // still hidden when it is returned, so callers can set its mask, opacity and connections
    // before it first shows.
    auto window = std::make_unique<TourWindow>();
    window->setFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool | focus);
    window->setTitle(title);
    window->setColor(Qt::transparent);
    window->setScreen(screen);
    window->setGeometry(frame.toRect());
    QQuickItem* item = view.release();
    // The two parents do different work: the parent item gets the view drawn in the window, and
    // the object parent makes the window delete it.
    item->setParentItem(window->contentItem());
    item->setParent(window.get());
    // A window's content item does not size its children, so the view follows the width and height
    // itself. The call below sets the first size, since the geometry was given before these
    // connections existed.
    const auto fill = [item, window = window.get()] { item->setSize(window->size()); };
    QObject::connect(window.get(), &QWindow::widthChanged, item, fill);
    QObject::connect(window.get(), &QWindow::heightChanged, item, fill);
    fill();
    // The native window has to exist before its placement and level are set, and both are in place
    // before it appears.
    window->create();
    X11WindowPlacement::keepAboveOnEveryWorkspace(*window);
    WindowStack::setLevel(*window, WindowLevel::IntroCard);
    return window;
}

} // namespace

TourWindowController::TourWindowController(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_frames(std::make_unique<FrameClock>(m_dependencies.clock))
    , m_compositor(std::make_unique<CompositorWatch>())
    , m_cardSize(TourLayout::cardSize)
{
    // Made in the body because it is built on m_frames, which must exist by then. Without a
    // pointer function it asks Qt where the cursor is.
    m_video = std::make_unique<IntroVideoWindowController>(IntroVideoWindowController::Dependencies {
        .views = m_dependencies.views,
        .clock = m_dependencies.clock,
        .frames = *m_frames,
        .pointer = m_dependencies.pointer ? m_dependencies.pointer : [] { return QCursor::pos(); },
        .soundtrack = m_dependencies.soundtrack,
    });
    // Both signals lead to the same slot, which looks the screen up afresh and places the windows
    // again, so a new screen leaves them on their own.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &TourWindowController::screensChanged);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &TourWindowController::screensChanged);
}

TourWindowController::~TourWindowController() = default;

// A second call replaces the panel. The model is not owned and must outlive the window, whose view
// points to it.
void TourWindowController::presentShowMe(ShowMePanelModel& model, std::optional<quint32> displayID)
{
    removeShowMe();
    QScreen* screen = screenFor(displayID);
    if (!screen)
        return;
    // Kept for presentCard, which has no display of its own to go by.
    m_screen = screen;
    const QRectF frame = TourLayout::showMeWindowFrame(screen->geometry());
    m_showMe = makeWindow(u"Velkin tour"_s, screen, frame,
        Views::make(m_dependencies.views, u"Onboarding"_s, u"ShowMePanelView"_s,
            { { u"panel"_s, QVariant::fromValue(&model) }, { u"clock"_s, QVariant::fromValue(m_frames.get()) } }),
        // It takes no typing, but the keyboard presses its button.
        {});
    // The shape is a child of the window, so the bare window pointer in its function does not
    // outlive the window.
    auto* shape = new CompositorShape(*m_showMe, *m_compositor,
        [window = m_showMe.get()] { return DrawnRegion::of(*window->contentItem(), QRect(QPoint(), window->size())); },
        CompositorShape::Input::Untouched, m_showMe.get());
    // Read once the frame's items are laid out and animated.
    connect(m_showMe.get(), &QQuickWindow::afterAnimating, shape, &CompositorShape::reshape, Qt::QueuedConnection);
    m_showMe->show();
    WindowStack::raise(*m_showMe);
    m_showMe->requestActivate();
    qCInfo(Log::panel()).noquote() << QStringLiteral("Show me panel at %1,%2 %3x%4")
                                          .arg(frame.x())
                                          .arg(frame.y())
                                          .arg(frame.width())
                                          .arg(frame.height());
}

// Destroys the window, and with it the view and the shape, its children.
void TourWindowController::removeShowMe() { m_showMe.reset(); }

std::optional<ParkingSpot> TourWindowController::presentCard(TourModel& model)
{
    removeCard();
    // Without an earlier panel, or once its screen is gone, the card goes to the first screen.
    QScreen* screen = m_screen ? m_screen.data() : screenFor(std::nullopt);
    if (!screen)
        return std::nullopt;
    m_screen = screen;
    // Drops a size set for an earlier card, so each new card starts at the standard one.
    m_cardSize = TourLayout::cardSize;
    const QRectF frame = TourLayout::cardFrame(screen->geometry(), m_cardSize);
    // Nothing here blurs what lies behind, so the card is opaque.
    m_card = makeWindow(u"Velkin tour card"_s, screen, frame,
        Views::make(m_dependencies.views, u"Onboarding"_s, u"TourCardView"_s,
            { { u"tour"_s, QVariant::fromValue(&model) }, { u"clock"_s, QVariant::fromValue(m_frames.get()) },
                { u"paintsFlatBackground"_s, true } }),
        {});
    // A mask fits one size, so it is cut again whenever the height changes.
    m_card->setMask(roundedRegion(m_card->size()));
    connect(m_card.get(), &QWindow::heightChanged, m_card.get(),
        [window = m_card.get()] { window->setMask(roundedRegion(window->size())); });
    // Lets eventFilter below see the presses that land on the card.
    m_card->installEventFilter(this);
    // Each step is answered on the card, which takes the keyboard back as it
    // comes up from wherever the step before left it: the typing step's text
    // box gives it up to no window.
    connect(&model, &TourModel::changed, m_card.get(), [card = m_card.get(), &model, step = model.progress().step]() mutable {
        // The model tells `changed` for each level reading and key too. The exchange stores the
        // new step and returns the old one, so the keyboard is asked for only when the step
        // differs.
        if (std::exchange(step, model.progress().step) != step)
            X11WindowPlacement::giveKeyboard(*card);
    });
    // Set before show, or the card would flash at full strength ahead of its fade.
    m_card->setOpacity(0);
    m_card->show();
    WindowStack::raise(*m_card);
    m_card->requestActivate();
    X11WindowPlacement::settleKeyboard(*m_card);
    // With no start value the fade begins at the opacity just set. The card is its parent, so
    // removing the card in the middle of a fade ends the animation too.
    auto* fadeIn = new QPropertyAnimation(m_card.get(), "opacity", m_card.get());
    fadeIn->setDuration(int(TourTiming::cardFadeIn * 1000));
    fadeIn->setEndValue(1.0);
    fadeIn->start(QAbstractAnimation::DeleteWhenStopped);
    // The point comes from the frame asked for, and the display's identifier from the screen's
    // name, as in screenFor.
    return ParkingSpot { TourLayout::parkPoint(frame), DisplayIdentifier::fromName(screen->name()) };
}

// Starts from the opacity the card has now, even partway through fading in; 0.5 seconds becomes
// 500 ms. The window stays up, unseen, until removeCard.
void TourWindowController::fadeOutCard(double seconds)
{
    if (!m_card)
        return;
    auto* fade = new QPropertyAnimation(m_card.get(), "opacity", m_card.get());
    fade->setDuration(int(seconds * 1000));
    fade->setEndValue(0.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void TourWindowController::removeCard() { m_card.reset(); }

bool TourWindowController::eventFilter(QObject* watched, QEvent* event)
{
    // The type is checked before the cast to a mouse event, and the click function may be left
    // out.
    if (watched == m_card.get() && event->type() == QEvent::MouseButtonPress && m_dependencies.onCardClick) {
        if (const auto* press = static_cast<QMouseEvent*>(event); press->button() == Qt::LeftButton)
            m_dependencies.onCardClick(press->globalPosition());
    }
    // The base filter returns false, so the press still goes on to the card's own controls.
    return QObject::eventFilter(watched, event);
}

// The size is kept even with no card up, but presentCard sets it back, so a card's size has to be
// set after the card is presented.
void TourWindowController::setCardSize(const QSizeF& size)
{
    m_cardSize = size;
    placeCard();
}

// Works the frame out from the screen and the size, not from where the window stands, so repeated
// calls do not make it drift.
void TourWindowController::placeCard()
{
    if (m_card && m_screen)
        m_card->setGeometry(TourLayout::cardFrame(m_screen->geometry(), m_cardSize).toRect());
}

// The two scrim functions and reducesMotion are called without a check, so the dependencies must
// supply them; pointer, onCardClick and showMenu are tested first and may be empty.
void TourWindowController::showScrim(double afterSeconds, double fadeSeconds)
{
    m_dependencies.showScrim(afterSeconds, fadeSeconds);
}

void TourWindowController::fadeOutScrim(double seconds) { m_dependencies.fadeOutScrim(seconds); }

void TourWindowController::showMicMenu(const QList<InputDevice>& devices, const std::optional<QString>& selectedUID,
    std::function<void(const QString&)> choose)
{
    if (!m_card || !m_dependencies.showMenu)
        return;
    // The menu's place is relative to the card's corner: a card at 100,200 opens it at 233,653.5.
    // When the method returned above, `choose` is not called at all.
    m_dependencies.showMenu(devices, selectedUID, m_card->position() + micMenuAt, std::move(choose));
}

// The display is left unnamed and unused; the video's own controller decides where the bubble
// goes.
void TourWindowController::presentVideo(const QUrl& url, std::optional<quint32>,
    std::function<void(const IntroVideoEvent&)> events)
{
    m_video->present(url, std::move(events));
}

// Fades to full opacity; present brings the bubble up invisible, so it has to be called before
// this.
void TourWindowController::fadeInVideo(double seconds) { m_video->fade(1, seconds); }

void TourWindowController::fadeOutVideo(double seconds) { m_video->fade(0, seconds); }

void TourWindowController::removeVideo() { m_video->remove(); }

void TourWindowController::showCornerCaption(const QString& text)
{
    // The caption is stamped with the present time, and the motion setting is read once here, so a
    // later change to it does not affect this caption.
    m_video->model().setCaption(IntroCornerCaption { text, m_dependencies.clock.now(), m_dependencies.reducesMotion() });
}

// A screen that went away takes the windows to the first screen left.
void TourWindowController::screensChanged()
{
    // Looks the screen up by its name's identifier: one that is still there is found again and
    // kept, and otherwise the first screen is taken.
    QScreen* screen = screenFor(m_screen ? std::optional(DisplayIdentifier::fromName(m_screen->name())) : std::nullopt);
    // With no screen left everything stays as it is, and the next screen added calls this again.
    if (!screen)
        return;
    // Has to come before placeCard, which reads it.
    m_screen = screen;
    placeCard();
    if (m_showMe)
        m_showMe->setGeometry(TourLayout::showMeWindowFrame(screen->geometry()).toRect());
}

} // namespace velkin
