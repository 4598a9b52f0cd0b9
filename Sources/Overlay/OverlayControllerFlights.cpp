/*
 * Flies the companion from place to place and settles what it does on landing: point, quip, stay
 * parked or follow again. These operations prepare the state, then go through fly(), which hands a
 * path to the flight driver and lets apply() write its samples. m_isPointing is set before the
 * companion leaves and is cleared by returnHome() and abortFlightAndFollow(). Spawned marks are
 * separate: they are entries in the state with a start time, and the companion itself stays where
 * it is.
 */
#include "Overlay/OverlayController.h"

#include "Core/Overlay/CompanionGeometry.h"
#include "Core/Overlay/OverlayBounds.h"
#include "Core/Overlay/OverlayTiming.h"
#include "Core/Support/Detach.h"
#include "Core/Support/DesignTokens.h"

namespace velkin {

namespace {

// The glow after a flight, at rest and after a spawn's flash, kept in one place so that all three
// end alike.
constexpr double restingGlowRadius = 8;
constexpr double spawnFlashGlowRadius = 14;

} // namespace

void OverlayController::apply(const FlightSample& sample)
{
    m_state->setPosition(sample.position);
    m_state->setRotationDegrees(sample.rotationDegrees);
    m_state->setScale(sample.scale);
    m_state->setGlowRadius(sample.glowRadius);
}

// Unlike the end of fly(), this resets the angle too; it is for a companion that goes back to
// following.
void OverlayController::restoreRestingLook()
{
    m_state->setRotationDegrees(DesignTokens::buddyRestingRotationDegrees);
    m_state->setScale(1);
    m_state->setGlowRadius(restingGlowRadius);
}

// A glide has its duration built into its path, with OverlayTiming::glide where none is given. Any
// other path keeps its own pace unless a duration is named. The target is in the display's local
// points.
QCoro::Task<void> OverlayController::fly(QPointF target, OverlayDisplay display, std::optional<double> duration,
                                         bool glides)
{
    // Read at the start of the flight, so one that takes over begins where the companion has got
    // to.
    const QPointF from = m_state->position();
    FlightPath path = glides ? FlightPath::gliding(from, target, duration.value_or(OverlayTiming::glide))
                             : FlightPath(from, target);
    if (!glides && duration)
        path.setDuration(*duration);
    if (path.isTrivial()) {
        m_state->setPosition(target);
        co_return;
    }

    m_state->setIsFlying(true);
    QPointer guard(this);
    auto flight = m_flightDriver.run(path, display.frameInterval, [this](const FlightSample& sample) { apply(sample); });
    co_await flight;
    if (!guard)
        co_return;
    // A newer flight that took over keeps its own look.
    if (m_flightDriver.isFlying())
        co_return;
    // The angle is left to the caller: flyToAndPoint() sets the resting one, draw() the outline's
    // heading.
    m_state->setIsFlying(false);
    m_state->setScale(1);
    m_state->setGlowRadius(restingGlowRadius);
    // The pointer may have gone on while the companion flew.
    wakeFollowing();
}

// Returns false, with nothing changed, for a display without a window or a point that is not
// finite; also when the controller went away during the flight.
QCoro::Task<bool> OverlayController::flyBeside(QPointF globalPoint, quint32 displayID, std::optional<double> duration)
{
    const Window* window = windowOf(displayID);
    if (!window || !OverlayBounds::isFinite(globalPoint))
        co_return false;
    const OverlayDisplay display = window->display;
    const QPointF target = CompanionGeometry::besideTarget(localPoint(globalPoint, *window), sizeOf(*window));

    m_isPointing = true;
    // Old words are taken down before leaving, so they do not travel to the new place.
    m_state->setLabelText(std::nullopt);
    m_state->setTextBubble(std::nullopt);
    m_state->setQuipStart(std::nullopt);
    // Comes before fly(), which takes its starting point from the state and must find one that
    // fits this display.
    enterDisplay(*window);

    QPointer guard(this);
    co_await fly(target, display, duration, false);
    co_return guard != nullptr;
}

QCoro::Task<void> OverlayController::flyToAndPoint(QPointF globalPoint, quint32 displayID, std::optional<QString> label)
{
    QPointer guard(this);
    const bool arrived = co_await flyBeside(globalPoint, displayID, std::nullopt);
    if (!guard || !arrived)
        co_return;
    m_state->setRotationDegrees(DesignTokens::buddyRestingRotationDegrees);
    // Half size before the text appears and full size after it, so a view that animates the scale
    // lets the label grow in.
    m_state->setLabelScale(0.5);
    m_state->setLabelText(label.value_or(QStringLiteral("right here!")));
    m_state->setLabelScale(1);
}

QCoro::Task<void> OverlayController::flyToAndQuip(QPointF globalPoint, quint32 displayID, QString quip)
{
    QPointer guard(this);
    const bool arrived = co_await flyBeside(globalPoint, displayID, OverlayTiming::quipFlight);
    if (!guard || !arrived)
        co_return;
    m_state->setRotationDegrees(DesignTokens::buddyRestingRotationDegrees);
    m_state->setQuipText(quip);
    m_state->setQuipReduceMotion(m_dependencies.desktop.reducesMotion());
    m_state->setQuipFadeStart(std::nullopt);
    // The start goes in last, when text and motion choice are ready. It also differs from the
    // former quip's start, so a fade still waiting for that one leaves this quip up.
    m_state->setQuipStart(m_dependencies.clock.now());
}

QCoro::Task<void> OverlayController::returnHome(std::optional<double> duration)
{
    m_parkedMouse.reset();
    // A companion that was only parked or following has no flight home to make; dropping the
    // parked pointer is enough.
    if (!m_isPointing)
        co_return;
    m_state->setLabelText(std::nullopt);
    m_state->setQuipStart(std::nullopt);
    m_state->setQuipFadeStart(std::nullopt);

    QPointer guard(this);
    const QPointF pointer = m_dependencies.desktop.mouseLocation();
    // With no window at all the flight is skipped, but the companion still goes back to following
    // below.
    if (const Window* window = pointerWindow(pointer)) {
        const OverlayDisplay display = window->display;
        const QPointF rest = CompanionGeometry::restPoint(localPoint(pointer, *window), sizeOf(*window));
        if (m_state->activeDisplayID() != display.displayID) {
            // Coming from another display: appear on this one's top edge.
            m_state->setActiveDisplayID(display.displayID);
            m_state->setPosition(CompanionGeometry::homecomingEntry(rest, display.frame.width()));
        }
        co_await fly(rest, display, duration, false);
        if (!guard)
            co_return;
    }
    // Cleared only after landing, so the companion counts as sent away for the whole flight home.
    m_isPointing = false;
    restoreRestingLook();
    wakeFollowing();
}

QCoro::Task<void> OverlayController::park(QPointF globalPoint, std::optional<quint32> displayID, double duration)
{
    showAtOnce(true);
    if (!OverlayBounds::isFinite(globalPoint))
        co_return;
    // The named display comes first, then the one holding the point, then the first window. A
    // named display that has no window falls through to the others.
    const Window* window = displayID ? windowOf(*displayID) : nullptr;
    if (!window)
        window = windowContaining(globalPoint);
    if (!window && !m_windows.empty())
        window = &m_windows.front();
    if (!window)
        co_return;
    const OverlayDisplay display = window->display;
    // A point off the display would leave the companion out of sight.
    const QPointF target = CompanionGeometry::clampedInto(localPoint(globalPoint, *window), sizeOf(*window));

    m_isPointing = true;
    m_state->setLabelText(std::nullopt);
    if (m_state->activeDisplayID() != display.displayID) {
        m_state->setActiveDisplayID(display.displayID);
        // The old position was local to another display and means nothing here, so the flight
        // starts from the pointer's place.
        m_state->setPosition(localPoint(m_dependencies.desktop.mouseLocation(), *window));
    }
    QPointer guard(this);
    co_await fly(target, display, duration, false);
    if (!guard)
        co_return;
    m_state->setRotationDegrees(DesignTokens::buddyRestingRotationDegrees);
    // Taken after the flight, so pointer motion during it does not count as moving away.
    m_parkedMouse = m_dependencies.desktop.mouseLocation();
}

void OverlayController::abortFlightAndFollow()
{
    // Raised before the cancel below, so a draw that resumes when its flight ends already sees the
    // new number.
    ++m_drawGeneration;
    m_parkedMouse.reset();
    m_highlightTrail = HighlightTrail();
    m_state->setHighlightSamples({});
    clearAnnotations();
    m_flightDriver.cancel();
    m_state->setIsFlying(false);
    m_isPointing = false;
    m_state->setLabelText(std::nullopt);
    restoreRestingLook();
    wakeFollowing();
}

// The target is in global points and is checked against the frame as such; the stored flight is
// local at both ends, the companion's position being local already.
QCoro::Task<void> OverlayController::flySpawn(QString colorHex, QPointF to)
{
    if (!m_state->isVisible() || !m_state->activeDisplayID())
        co_return;
    const Window* window = windowOf(*m_state->activeDisplayID());
    if (!window || !window->display.frame.contains(to))
        co_return;

    const QUuid id = QUuid::createUuid();
    m_state->appendSpawnFlight(SpawnFlight {
        .id = id,
        .displayID = window->display.displayID,
        .from = m_state->position(),
        .to = localPoint(to, *window),
        .colorHex = colorHex,
        .start = m_dependencies.clock.now(),
    });
    QPointer guard(this);
    m_state->setGlowRadius(spawnFlashGlowRadius);
    co_await pause(OverlayTiming::spawnFlash);
    if (!guard)
        co_return;
    m_state->setGlowRadius(restingGlowRadius);
    co_await pause(OverlayTiming::spawnRest);
    if (!guard)
        co_return;
    // Read afresh after the waits: other marks may have been added or removed meanwhile, and only
    // the entry with this id goes.
    QList<SpawnFlight> remaining = m_state->spawnFlights();
    remaining.removeIf([&](const SpawnFlight& flight) { return flight.id == id; });
    m_state->setSpawnFlights(remaining);
}

} // namespace velkin
