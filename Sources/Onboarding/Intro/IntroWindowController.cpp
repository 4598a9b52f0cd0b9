/*
 * Builds and drives the intro's two windows, the card and the flight over the whole screen.
 * `present` replaces any earlier card, fills the new window with the card view over the model and
 * remembers its screen, which `startFlight` needs later. Size and fade animations are children of
 * the card window and end with it. `dismiss` and `close` fade the card first and let go of it when
 * the fade is over, so until then the card still counts as present.
 */
#include "Onboarding/Intro/IntroWindowController.h"

#include "Core/Coordinates/DisplayIdentifier.h"
#include "Core/Intro/IntroLayout.h"
#include "Core/Intro/IntroTiming.h"
#include "Core/Support/Clock.h"
#include "Core/Support/Log.h"
#include "Desktop/InputShapeRenewal.h"
#include "Desktop/WindowStack.h"
#include "Desktop/X11WindowPlacement.h"
#include "Onboarding/Intro/IntroModel.h"
#include "Onboarding/Intro/Views/IntroFlight.h"
#include "SharedUI/Colors.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/Views.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>
#include <QVariantAnimation>

#include <cmath>

namespace velkin {

namespace {

using namespace Qt::StringLiterals;

// The card sits this far below the screen's middle.
constexpr int belowMiddle = 14;
// Corner radius of the window's mask.
constexpr double cardRadius = 14;

// Closing the card from the window manager would leave the scrim up with
// nothing to click: the card stays until the intro takes it away.
class IntroCardWindow final : public QQuickWindow {
public:
    using QQuickWindow::QQuickWindow;

protected:
    // Ignoring the event keeps the window open. The controller takes the card away by deleting the
    // window, which this does not prevent.
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// The screen holding the pointer, else the primary one, else the first in the list, and null when
// there are no screens. The fallbacks also cover a pointer that lies in no screen's geometry.
QScreen* screenUnderPointer()
{
    const QPoint pointer = QCursor::pos();
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->geometry().contains(pointer))
            return screen;
    }
    if (QScreen* primary = QGuiApplication::primaryScreen())
        return primary;
    const QList<QScreen*> screens = QGuiApplication::screens();
    return screens.isEmpty() ? nullptr : screens.first();
}

// A rounded mask, so that the card's corners show what lies behind even
// where translucency is not drawn.
QRegion roundedRegion(QSize size)
{
    // A region is made of whole pixels, so the curve is flattened to a polygon and its points are
    // rounded.
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(), size), cardRadius, cardRadius);
    return QRegion(path.toFillPolygon().toPolygon());
}

} // namespace

// `m_frames` is built from the clock inside `m_dependencies`, so that member must stay declared
// before it.
IntroWindowController::IntroWindowController(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_frames(std::make_unique<FrameClock>(m_dependencies.clock))
{
}

// Defined here because the header only declares `FrameClock` and `IntroFlight`, and their
// `unique_ptr`s need the full types to delete them.
IntroWindowController::~IntroWindowController() = default;

QQuickWindow* IntroWindowController::window() const { return m_card.get(); }

// The old flight and card go before a screen is looked for, so when this gives nothing there is no
// card left either.
std::optional<quint32> IntroWindowController::present(IntroModel& model)
{
    endFlight();
    m_card.reset();
    QScreen* screen = screenUnderPointer();
    if (!screen)
        return std::nullopt;
    // Kept for `startFlight`. The pointer turns null if the screen is removed, and then no flight
    // starts.
    m_screen = screen;

    const QSize size(int(IntroLayout::cardWidth), int(model.progress().cardHeight()));
    const QPointF middle = QRectF(screen->geometry()).center();
    auto card = std::make_unique<IntroCardWindow>();
    card->setFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    card->setTitle(u"Velkin intro"_s);
    card->setColor(Qt::transparent);
    card->setScreen(screen);
    // Centred across the screen and 14 below its middle. On a 1920 by 1080 screen at the origin, a
    // 400 by 400 card has its centre at (960, 554) and so its corner at (760, 354).
    card->setGeometry(QRect(
        QPointF(middle.x() - size.width() / 2.0, middle.y() + belowMiddle - size.height() / 2.0).toPoint(), size));
    card->setMask(roundedRegion(size));
    // A mask fits one size, so it is cut again at every height change, including each frame of
    // `setCardHeight`. The width needs no such care, as that method keeps it.
    connect(card.get(), &QWindow::heightChanged, card.get(),
        [window = card.get()] { window->setMask(roundedRegion(window->size())); });
    std::unique_ptr<QQuickItem> view = Views::make(m_dependencies.views, u"Onboarding"_s, u"IntroCardView"_s,
        { { u"intro"_s, QVariant::fromValue(&model) }, { u"clock"_s, QVariant::fromValue(m_frames.get()) },
            // Nothing here blurs what lies behind, so the card is opaque.
            { u"paintsFlatBackground"_s, true } });
    QQuickItem* item = view.release();
    // The content item makes the view visible in the window; the object parent set next makes the
    // window own it. Without the second, nothing would delete the view after `release`.
    item->setParentItem(card->contentItem());
    item->setParent(card.get());
    const auto fill = [item, window = card.get()] { item->setSize(window->size()); };
    connect(card.get(), &QWindow::widthChanged, item, fill);
    connect(card.get(), &QWindow::heightChanged, item, fill);
    // The window got its size before the connections were made, so the first fill has to be asked
    // for.
    fill();
    // Gives the view the focus inside the window, so that keys reach it once the window itself is
    // active.
    item->forceActiveFocus();
    // On every workspace, above the dim and below the notch and the panel.
    X11WindowPlacement::keepAboveOnEveryWorkspace(*card);
    WindowStack::setLevel(*card, WindowLevel::IntroCard);
    card->show();
    WindowStack::raise(*card);
    card->requestActivate();
    // Until here the local pointer owns the window, so leaving early would delete the half-built
    // card and keep `m_card` empty.
    m_card = std::move(card);

    // The card pops in once it is on screen.
    QTimer::singleShot(0, &model, [model = QPointer(&model), &clock = m_dependencies.clock] {
        // This runs from the event loop after `present` has returned, when the model may already
        // be gone.
        if (model)
            model->markAppeared(clock.now());
    });
    m_dependencies.scrim.show(IntroTiming::dimDelay, IntroTiming::dimFade);
    qCInfo(Log::session()) << "Intro card shown";
    return DisplayIdentifier::fromName(screen->name());
}

// Animates from the geometry the window has now to one with the same vertical middle. Each frame
// sets the window's geometry, and the height connections made in `present` then resize the mask
// and the view. Without a card it does nothing.
void IntroWindowController::setCardHeight(double height)
{
    if (!m_card)
        return;
    const QRect from = m_card->geometry();
    const int newHeight = int(height);
    const double middle = QRectF(from).center().y();
    // A card at top 354 and 400 high has its middle at 554; grown to 500, its top goes to 554 -
    // 250 = 304.
    const QRect to(from.x(), int(std::lround(middle - newHeight / 2.0)), from.width(), newHeight);
    // A window has no animatable geometry of its own.
    auto* animation = new QVariantAnimation(m_card.get());
    animation->setDuration(int(IntroTiming::cardHeightChange * 1000));
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setStartValue(from);
    animation->setEndValue(to);
    connect(animation, &QVariantAnimation::valueChanged, m_card.get(),
        [card = m_card.get()](const QVariant& frame) { card->setGeometry(frame.toRect()); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Taken from the window's current geometry, so it also answers while the card fades and after
// `fadeOutCard`, as long as the window exists.
std::optional<QPointF> IntroWindowController::cardCentre() const
{
    if (!m_card)
        return std::nullopt;
    return QRectF(m_card->geometry()).center();
}

void IntroWindowController::startFlight(QPointF from, QPointF to, const QString& colorHex)
{
    if (!m_screen)
        return;
    // Comes before the compositing check, so an earlier flight ends even when no new one can
    // start.
    endFlight();
    // Without compositing the window over the screen would be opaque.
    if (m_dependencies.isCompositing && !m_dependencies.isCompositing())
        return;
    const QRect frame = m_screen->geometry();
    // The points come in desktop coordinates and the flight window starts at the screen's corner.
    // On a screen at (1920, 0), the point (2880, 554) becomes (960, 554).
    m_flightState = std::make_unique<IntroFlight>(from - frame.topLeft(), to - frame.topLeft(),
        Colors::fromHexOrBlue(colorHex), m_dependencies.clock.now());
    auto flight = std::make_unique<QQuickWindow>();
    // Clicks pass through and the window takes no focus, so the covered screen stays usable.
    // Bypassing the window manager leaves the geometry as set here, over the full screen.
    flight->setFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool
        | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint);
    flight->setTitle(u"Velkin intro flight"_s);
    flight->setColor(Qt::transparent);
    flight->setScreen(m_screen);
    flight->setGeometry(frame);
    std::unique_ptr<QQuickItem> view = Views::make(m_dependencies.views, u"Onboarding"_s, u"IntroFlightView"_s,
        { { u"flight"_s, QVariant::fromValue(m_flightState.get()) },
            { u"clock"_s, QVariant::fromValue(m_frames.get()) } });
    QQuickItem* item = view.release();
    item->setParentItem(flight->contentItem());
    item->setParent(flight.get());
    item->setSize(frame.size());
    X11WindowPlacement::keepAboveOnEveryWorkspace(*flight);
    WindowStack::setLevel(*flight, WindowLevel::SetUpPanel);
    // Renewed with each frame the window animates. The connection's lambda owns the renewal
    // object, which therefore lives as long as the connection.
    connect(flight.get(), &QQuickWindow::afterAnimating, flight.get(),
        [renewal = std::make_shared<InputShapeRenewal>(*flight)] { renewal->renew(); });
    flight->show();
    WindowStack::raise(*flight);
    m_flight = std::move(flight);
}

void IntroWindowController::endFlight()
{
    // The window goes first, because its view reads the flight state through a bare pointer. With
    // no flight running both resets do nothing.
    m_flight.reset();
    m_flightState.reset();
}

// Makes the card invisible but keeps the window and `m_card`; `dismiss` or `close` removes them
// later.
void IntroWindowController::fadeOutCard()
{
    if (!m_card)
        return;
    auto* animation = new QPropertyAnimation(m_card.get(), "opacity", m_card.get());
    animation->setDuration(int(IntroTiming::cardFadeDuration * 1000));
    animation->setEndValue(0.0);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void IntroWindowController::fadeAway(double seconds, std::function<void()> then)
{
    QQuickWindow* card = m_card.get();
    // No start value is set, so the fade begins at the current opacity. After `fadeOutCard` that
    // may be 0 already, and the card is still removed only when the time has run out.
    auto* animation = new QPropertyAnimation(card, "opacity", card);
    animation->setDuration(int(seconds * 1000));
    animation->setEndValue(0.0);
    connect(animation, &QPropertyAnimation::finished, this, [this, card, then = std::move(then)] {
        // A card presented meanwhile replaced this one, and stays. The
        // animation that tells this is the card's own child.
        if (m_card.get() == card)
            m_card.release()->deleteLater();
        // `dismiss` passes an empty function, which must not be called.
        if (then)
            then();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void IntroWindowController::dismiss()
{
    endFlight();
    if (m_card)
        fadeAway(0.3, {});
}

void IntroWindowController::close()
{
    endFlight();
    m_dependencies.scrim.fadeOut(IntroTiming::cardFadeDuration);
    // Holds its own copy of the scrim's functions, as it runs after `close` has returned.
    const auto removeScrim = [scrim = m_dependencies.scrim] {
        // Unless something put the scrim up again meanwhile.
        if (!scrim.isUp())
            scrim.remove();
    };
    // The card's fade lasts as long as the scrim's, so the scrim is removed at the end of both
    // rather than in the middle of its own fade.
    if (m_card)
        fadeAway(IntroTiming::cardFadeDuration, removeScrim);
}

void IntroWindowController::bringToFront()
{
    if (!m_card)
        return;
    WindowStack::raise(*m_card);
    m_card->requestActivate();
}

} // namespace velkin
