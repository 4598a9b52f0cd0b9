/*
 * Keeps the companion beside the pointer and shares one BuddyState with the overlay windows.
 * install() builds a window per display and starts a timer; each beat looks up the pointer, moves
 * the state's position, then lets a spring carry the glyph after it. Once the pointer has rested
 * long enough the timer stops, and a motion call from the desktop starts it again. A flight, a
 * parked pointer or pointing holds the following back. Callbacks that can arrive late check a
 * QPointer before they touch the controller.
 */
#include "Overlay/OverlayController.h"

#include "Core/Coordinates/CoordinateMapper.h"
#include "Core/Overlay/CompanionFade.h"
#include "Core/Overlay/CompanionGeometry.h"
#include "Core/Overlay/FollowPacing.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace velkin {

namespace {

// Whole milliseconds, rounded down: sixty beats a second become a beat every
// 16 ms, never fewer than sixty.
std::chrono::milliseconds timerInterval(double seconds)
{
    return std::chrono::milliseconds(qint64(seconds * 1000));
}

} // namespace

OverlayController::OverlayController(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_state(new BuddyState(this))
    , m_flightDriver(m_dependencies.clock, m_dependencies.sleeper)
{
    m_state->setColorHex(m_dependencies.settings.buddyColorHex());
    // With the dock-cursor choice on, the companion starts hidden.
    m_state->setIsVisible(!m_dependencies.settings.dockCursor());
    m_followTimer.setTimerType(Qt::PreciseTimer);
    m_followTimer.setInterval(timerInterval(FollowPacing::quickInterval));
    connect(&m_followTimer, &QTimer::timeout, this, &OverlayController::followTick);
    connect(m_state, &BuddyState::positionChanged, this, &OverlayController::positionMoved);
    // A flight's start or end and a change of display make the glyph jump, while ordinary moves go
    // through the spring.
    connect(m_state, &BuddyState::isFlyingChanged, this, &OverlayController::placeGlyph);
    connect(m_state, &BuddyState::activeDisplayIDChanged, this, &OverlayController::placeGlyph);
}

OverlayController::~OverlayController()
{
    // The desktop holds callbacks made for this object, so both are withdrawn before it goes.
    m_dependencies.desktop.setDisplaysChangedHandler({});
    if (m_isWaitingForMotion)
        m_dependencies.desktop.cancelPointerMotionCall();
    m_flightDriver.cancel();
}

void OverlayController::install()
{
    // The windows come before the first beat, which would otherwise find none to place the
    // companion in.
    rebuildWindows();
    m_dependencies.desktop.setDisplaysChangedHandler([guard = QPointer(this)] {
        if (!guard)
            return;
        guard->abortFlightAndFollow();
        guard->rebuildWindows();
    });
    m_isFollowing = true;
    m_followTimer.start();
}

QList<OverlayDisplay> OverlayController::windowDisplays() const
{
    QList<OverlayDisplay> displays;
    for (const Window& window : m_windows)
        displays.append(window.display);
    return displays;
}

void OverlayController::rebuildWindows()
{
    // Pointers from windowOf(), windowContaining() and pointerWindow() go stale here, so none may
    // be kept across this call.
    m_windows.clear();
    for (const OverlayDisplay& display : m_dependencies.desktop.displays()) {
        Window window { display, nullptr };
        // Without a factory the display is still listed, with no view, so lookups and following
        // work the same.
        if (m_dependencies.makeWindow)
            window.view = m_dependencies.makeWindow(display, *m_state);
        m_windows.push_back(std::move(window));
    }
    qCInfo(Log::overlay()).noquote() << QStringLiteral("Overlay windows: %1").arg(m_windows.size());
}

const OverlayController::Window* OverlayController::windowOf(quint32 displayID) const
{
    const auto found = std::find_if(m_windows.begin(), m_windows.end(),
                                    [&](const Window& window) { return window.display.displayID == displayID; });
    return found != m_windows.end() ? &*found : nullptr;
}

const OverlayController::Window* OverlayController::windowContaining(QPointF globalPoint) const
{
    const auto found = std::find_if(m_windows.begin(), m_windows.end(),
                                    [&](const Window& window) { return window.display.frame.contains(globalPoint); });
    return found != m_windows.end() ? &*found : nullptr;
}

const OverlayController::Window* OverlayController::pointerWindow(QPointF pointer) const
{
    if (const Window* under = windowContaining(pointer))
        return under;
    // A pointer outside every display falls back to the first window; null means there are no
    // windows.
    return m_windows.empty() ? nullptr : &m_windows.front();
}

QPointF OverlayController::localPoint(QPointF globalPoint, const Window& window)
{
    return CoordinateMapper::overlayLocalPoint(globalPoint, window.display.frame);
}

QSizeF OverlayController::sizeOf(const Window& window)
{
    return window.display.frame.size();
}

void OverlayController::enterDisplay(const Window& window)
{
    if (m_state->activeDisplayID() == window.display.displayID)
        return;
    const QPointF pointer = localPoint(m_dependencies.desktop.mouseLocation(), window);
    // The position goes first: the change of display calls placeGlyph(), which jumps the glyph to
    // whatever position is set by then.
    m_state->setPosition(CompanionGeometry::clampedInto(pointer, sizeOf(window)));
    m_state->setActiveDisplayID(window.display.displayID);
}

void OverlayController::followTick()
{
    // Looking comes first, so that the spring heads for this beat's pointer and not the last
    // one's.
    lookForThePointer();
    carryGlyph();
}

void OverlayController::lookForThePointer()
{
    // Asking for the pointer costs a round trip to the display server: once
    // a tick.
    const QPointF pointer = m_dependencies.desktop.mouseLocation();
    // Counts the looks in a row that found the pointer on the same spot; paceFollowing() picks the
    // pace, or a rest, from it.
    m_stillLooks = pointer == m_lastPointer ? m_stillLooks + 1 : 0;
    m_lastPointer = pointer;
    paceFollowing();

    // Sampled ahead of the early returns below, so a highlight goes on while the companion is
    // parked, pointing or flying.
    if (m_state->isHighlighting())
        takeHighlightSample(pointer);

    // A parked companion stays put until the pointer has left the parked spot, then follows again
    // on this same beat. Pointing without a parked spot holds until something else ends it.
    if (m_parkedMouse) {
        if (!CompanionGeometry::hasLeftParkedSpot(*m_parkedMouse, pointer))
            return;
        m_parkedMouse.reset();
        m_isPointing = false;
    } else if (m_isPointing) {
        return;
    }
    if (m_state->isFlying())
        return;

    const Window* window = pointerWindow(pointer);
    if (!window)
        return;
    m_state->setActiveDisplayID(window->display.displayID);
    m_state->setPosition(CompanionGeometry::restPoint(localPoint(pointer, *window), sizeOf(*window)));
}

void OverlayController::paceFollowing()
{
    const bool isHighlighting = m_state->isHighlighting();
    // If the desktop cannot take the call, or the pointer has just moved, the timer keeps beating
    // at the interval worked out below.
    if (FollowPacing::rests(m_stillLooks, isHighlighting) && waitForMotion())
        return;
    const auto interval = timerInterval(FollowPacing::interval(m_stillLooks, isHighlighting));
    // Setting the interval of a running QTimer restarts its wait, so an equal one is left alone.
    if (m_followTimer.intervalAsDuration() != interval)
        m_followTimer.setInterval(interval);
}

bool OverlayController::waitForMotion()
{
    if (m_isWaitingForMotion)
        return true;
    OverlayDesktop& desktop = m_dependencies.desktop;
    if (!desktop.callOnPointerMotion([guard = QPointer(this)] {
            if (guard)
                guard->wakeFollowing();
        }))
        return false;
    // A motion between the last look and the desktop's taking the call is
    // never reported: one more look tells.
    if (desktop.mouseLocation() != m_lastPointer) {
        desktop.cancelPointerMotionCall();
        // paceFollowing() goes on to read this count, so the next interval is that of a pointer
        // that has just moved.
        m_stillLooks = 0;
        return false;
    }
    m_isWaitingForMotion = true;
    m_followTimer.stop();
    return true;
}

void OverlayController::wakeFollowing()
{
    // positionMoved() also comes here while the timer is running, so the call is cancelled only if
    // one is outstanding.
    if (std::exchange(m_isWaitingForMotion, false))
        m_dependencies.desktop.cancelPointerMotionCall();
    const auto quick = timerInterval(FollowPacing::quickInterval);
    if (m_followTimer.intervalAsDuration() != quick)
        m_followTimer.setInterval(quick);
    // A position set while following is off must not start the beats.
    if (m_isFollowing && !m_followTimer.isActive())
        m_followTimer.start();
}

void OverlayController::positionMoved()
{
    // In flight the glyph sits exactly on each new position, without the spring's lag.
    if (m_state->isFlying()) {
        placeGlyph();
        return;
    }
    m_glyphSpring.setTarget(m_state->position());
    // Moved between beats (a drawing, a flight's end): the beats carry it
    // there at their quick pace.
    if (!m_glyphSpring.isSettled())
        wakeFollowing();
}

void OverlayController::carryGlyph()
{
    if (m_glyphSpring.isSettled()) {
        // Keeps a rest from counting as travel time: after ten seconds of standing still, the next
        // move begins with one quick beat, not a ten-second step.
        m_glyphCarriedAt.reset();
        return;
    }
    const QDateTime now = m_dependencies.clock.now();
    // The first beat of a move carries the glyph as far as one quick beat.
    const double seconds
        = m_glyphCarriedAt ? double(m_glyphCarriedAt->msecsTo(now)) / 1000 : FollowPacing::quickInterval;
    m_glyphCarriedAt = now;
    if (!m_glyphSpring.advance(seconds))
        return;
    m_state->setGlyphPosition(m_glyphSpring.position());
    // The looks count from when the picture stood still: a glyph on its way
    // is carried at the quick pace.
    m_stillLooks = 0;
}

void OverlayController::placeGlyph()
{
    // Spring, carry time and shown position change together, or the next beat would pull the glyph
    // back to where the spring had been.
    m_glyphSpring.jump(m_state->position());
    m_glyphCarriedAt.reset();
    m_state->setGlyphPosition(m_glyphSpring.position());
}

double OverlayController::followInterval() const
{
    return double(m_followTimer.interval()) / 1000;
}

void OverlayController::fadeVisibility(bool visible)
{
    // A repeated request returns here, so a fade already on its way to this value is not started
    // over.
    if (m_state->isVisible() == visible)
        return;
    const QDateTime now = m_dependencies.clock.now();
    // A fade can begin in the middle of another: if the opacity has reached 0.4, the new fade
    // starts from 0.4. It is worked out before the start time and the target are overwritten,
    // because it depends on both.
    m_state->setVisibilityFadeFrom(CompanionFade::opacity(m_state->isVisible(), m_state->visibilityFadeStart(),
                                                          m_state->visibilityFadeFrom(), now));
    m_state->setVisibilityFadeStart(now);
    m_state->setIsVisible(visible);
}

void OverlayController::showAtOnce(bool visible)
{
    if (m_state->isVisible() == visible)
        return;
    m_state->setVisibilityFadeStart(std::nullopt);
    m_state->setIsVisible(visible);
}

void OverlayController::setVisible(bool visible)
{
    fadeVisibility(visible);
}

void OverlayController::showAtCursor()
{
    fadeVisibility(true);
}

void OverlayController::applySettings()
{
    m_state->setColorHex(m_dependencies.settings.buddyColorHex());
    fadeVisibility(!m_dependencies.settings.dockCursor());
}

void OverlayController::setMode(const BuddyMode& mode)
{
    // An agent's bubble gives way when the user starts talking.
    if (mode == BuddyMode::listening())
        m_state->setStreamBubbleStart(std::nullopt);
    m_state->setMode(mode);
}

void OverlayController::setAudioLevel(double level)
{
    m_state->setAudioLevel(level);
}

void OverlayController::setHomeOpen(bool open)
{
    m_state->setListensInHome(open);
}

QCoro::Task<void> OverlayController::pause(double seconds)
{
    // A negative time counts as zero; 0.25 s gives 250 ms.
    const auto duration = std::chrono::milliseconds(std::llround(std::max(seconds, 0.0) * 1000));
    co_await m_dependencies.sleeper.sleep(duration);
}

void OverlayController::clearLater(double seconds, std::function<void()> clear)
{
    detach(
        [this, seconds, clear = std::move(clear)]() -> QCoro::Task<void> {
            QPointer guard(this);
            co_await pause(seconds);
            // The controller may be gone when the pause ends, and then `clear` is dropped.
            if (guard)
                clear();
        },
        this, Log::overlay());
}

} // namespace velkin
