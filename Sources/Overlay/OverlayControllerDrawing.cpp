/*
 * Puts outlines into the shared state for the layers to draw, moves the companion along as one is
 * traced, and records the pointer's trail while the user highlights. An outline lives in three
 * places that belong together by its id: the list, the seeds and the trace starts. A draw waits
 * for flights, so it compares m_drawGeneration after them and gives up when abortFlightAndFollow()
 * has raised it. Clearing hides first and empties the fields later, and only if they still hold
 * what was there when the clear was asked for.
 */
#include "Overlay/OverlayController.h"

#include "Core/Annotations/OutlinePath.h"
#include "Core/Overlay/CompanionGeometry.h"
#include "Core/Overlay/OverlayBounds.h"
#include "Core/Overlay/OverlayTiming.h"
#include "Core/Support/DesignTokens.h"

#include <QHash>

namespace velkin {

namespace {

// Outlines from outside are kept to numbers the layers can draw; one that
// names no number is dropped.
std::optional<Annotation> drawable(const Annotation& annotation)
{
    const auto shape = OverlayBounds::fitted(annotation.shape);
    if (!shape)
        return std::nullopt;
    Annotation fitted = annotation;
    fitted.shape = *shape;
    return fitted;
}

} // namespace

// The same id gives the same seed, so the start point, glide end and heading worked out in draw()
// belong to the same path as the seed stored for the layers.
quint64 OverlayController::seedOf(const Annotation& annotation) const
{
    return quint64(qHash(annotation.id));
}

// Replaces the whole set without moving the companion. An outline that drawable() drops is skipped
// and the others still show; an empty list leaves nothing to draw.
void OverlayController::showAnnotations(const QList<Annotation>& annotations)
{
    // Read once, so that all outlines of the set begin their trace together.
    const QDateTime now = m_dependencies.clock.now();
    QList<Annotation> shown;
    QHash<QUuid, quint64> seeds;
    QHash<QUuid, QDateTime> starts;
    for (const Annotation& annotation : annotations) {
        const auto fitted = drawable(annotation);
        if (!fitted)
            continue;
        shown.append(*fitted);
        seeds.insert(fitted->id, seedOf(*fitted));
        starts.insert(fitted->id, now);
    }
    // Seeds and starts go in before the list, so whoever reacts to the new list finds both for
    // every id in it.
    m_state->setAnnotationSeeds(seeds);
    m_state->setAnnotationTraceStarts(starts);
    m_state->setAnnotations(shown);
    m_state->setAnnotationsVisible(true);
}

QCoro::Task<void> OverlayController::draw(Annotation annotation)
{
    return draw(std::move(annotation), OverlayTiming::drawFlight);
}

QCoro::Task<void> OverlayController::draw(Annotation annotation, double flight)
{
    const Window* window = windowOf(annotation.displayID);
    const auto fitted = drawable(annotation);
    if (!window || !fitted)
        co_return;
    // Copied, because a change of displays rebuilds the windows and the pointer must not be used
    // after a wait.
    const OverlayDisplay display = window->display;
    const quint64 seed = seedOf(*fitted);
    const QPointF start = OutlinePath::startPoint(fitted->shape, seed);
    const bool reduce = m_dependencies.desktop.reducesMotion();
    // If this is 4 and an abort makes it 5 during the flight, the draw ends there and its outline
    // is never added.
    const int generation = m_drawGeneration;

    // Nothing in draw() takes this back: the companion stays at the outline until it is sent home
    // or the flight is aborted.
    m_isPointing = true;
    m_parkedMouse.reset();
    m_state->setLabelText(std::nullopt);
    m_state->setTextBubble(std::nullopt);
    enterDisplay(*window);

    // The controller may be destroyed during a wait; the guard lives in the coroutine and turns
    // null then, so it is asked before any member is touched.
    QPointer guard(this);
    if (reduce) {
        m_state->setPosition(start);
    } else {
        co_await fly(start, display, flight, false);
        if (!guard || generation != m_drawGeneration)
            co_return;
    }

    // The outlines were fading out: this one starts a new set.
    if (!m_state->annotationsVisible()) {
        m_state->setAnnotations({});
        m_state->setAnnotationTraceStarts({});
    }
    // Earlier outlines keep their seeds and starts; only this one's trace begins now.
    QHash<QUuid, quint64> seeds = m_state->annotationSeeds();
    seeds.insert(fitted->id, seed);
    m_state->setAnnotationSeeds(seeds);
    QHash<QUuid, QDateTime> starts = m_state->annotationTraceStarts();
    starts.insert(fitted->id, m_dependencies.clock.now());
    m_state->setAnnotationTraceStarts(starts);
    // The longer list also differs from the one a waiting clearAnnotations() remembers, so that
    // clear leaves it alone.
    m_state->setAnnotations(QList<Annotation>(m_state->annotations()) << *fitted);
    m_state->setAnnotationsVisible(true);

    co_await pause(OverlayTiming::tracePause);
    if (!guard)
        co_return;

    const std::optional<QPointF> glideEnd = OutlinePath::glideEnd(fitted->shape, seed);
    // A shape without a glide end has nowhere to be followed to, so the companion steps beside the
    // start and takes its resting angle.
    if (!glideEnd) {
        const QPointF aside = CompanionGeometry::besideOutlineStart(start);
        if (reduce) {
            m_state->setPosition(aside);
        } else {
            co_await fly(aside, display, OverlayTiming::glide, false);
            if (!guard)
                co_return;
        }
        m_state->setRotationDegrees(DesignTokens::buddyRestingRotationDegrees);
        co_return;
    }

    const std::optional<double> heading = OutlinePath::glideHeading(fitted->shape, seed);
    if (reduce) {
        m_state->setPosition(*glideEnd);
    } else {
        co_await fly(*glideEnd, display, OverlayTiming::glide, true);
        if (!guard || generation != m_drawGeneration)
            co_return;
    }
    // Set last, since fly() leaves the rotation as the path ended it, and with reduced motion no
    // flight has turned the companion at all.
    if (heading)
        m_state->setRotationDegrees(*heading);
}

void OverlayController::clearAnnotations()
{
    m_state->setAnnotationsVisible(false);
    clearLater(OverlayTiming::annotationClear, [this, shown = m_state->annotations()] {
        if (m_state->annotations() != shown)
            return;
        m_state->setAnnotations({});
        m_state->setAnnotationTraceStarts({});
    });
}


void OverlayController::beginHighlight()
{
    m_highlightTrail = HighlightTrail();
    m_state->setHighlightSamples({});
    // This also disarms the clear of a highlight that ended just before: it looks for its own end
    // time, finds none and leaves the new samples.
    m_state->setHighlightEndedAt(std::nullopt);
    m_state->setHighlightStartedAt(m_dependencies.clock.now());
    m_state->setIsHighlighting(true);
    wakeFollowing();
    // The first sample is taken at once, so a pointer that rests still has its place shown.
    takeHighlightSample(m_dependencies.desktop.mouseLocation());
}

void OverlayController::takeHighlightSample(QPointF pointer)
{
    const Window* window = windowContaining(pointer);
    if (!window)
        return;
    const QPointF local = localPoint(pointer, *window);
    m_state->setHighlightCursorDisplayID(window->display.displayID);
    m_state->setHighlightCursor(local);
    // The cursor moves with every look inside a window, but the samples are published only when
    // the trail took the point.
    if (m_highlightTrail.add(local, window->display.displayID, m_dependencies.clock.now()))
        m_state->setHighlightSamples(m_highlightTrail.samples());
}

QList<UserStroke> OverlayController::endHighlight()
{
    if (!m_state->isHighlighting())
        return {};
    m_state->setIsHighlighting(false);
    const QDateTime now = m_dependencies.clock.now();
    m_state->setHighlightEndedAt(now);
    clearLater(OverlayTiming::highlightClear, [this, now] {
        if (m_state->highlightEndedAt() != now)
            return;
        m_state->setHighlightSamples({});
        m_state->setHighlightEndedAt(std::nullopt);
    });
    // The strokes come from the trail itself, which the timed clear does not touch. A second call
    // returns an empty list, because the highlight is no longer on.
    return m_highlightTrail.strokes();
}


void OverlayController::flashClickRing(QPointF globalPoint)
{
    const Window* window = windowContaining(globalPoint);
    if (!window)
        return;
    const ClickRing ring { window->display.displayID, localPoint(globalPoint, *window), m_dependencies.clock.now() };
    m_state->setClickRing(ring);
    clearLater(OverlayTiming::clickRing, [this, ring] {
        if (m_state->clickRing() == ring)
            m_state->setClickRing(std::nullopt);
    });
}


} // namespace velkin
