/*
 * Checks how the overlay controller flies to outlines and traces them, samples a pointer highlight
 * and flashes click rings, on a clock the tests move by hand. The timed tests start an action,
 * pass time up to a boundary and read the shared state on either side of it. A drawing under way
 * is held in a local value while time passes, then brought to its end with runAsync or finish.
 * Some tests overlap two actions, since the delayed clear of the first must not undo the second.
 */
#include "OverlayControllerFixture.h"

#include "Core/Annotations/OutlinePath.h"
#include "Core/Overlay/OverlayBounds.h"

#include <cmath>

using namespace std::chrono_literals;

namespace velkin {
namespace {

using OverlayDrawingTest = OverlayControllerFixture;

Annotation outline(AnnotationShape shape, quint32 display = 1)
{
    return { .id = QUuid::createUuid(), .displayID = display, .shape = std::move(shape) };
}

const AnnotationShape circle { AnnotationShape::Circle { QRectF(600, 300, 150, 100) } };
const AnnotationShape underline { AnnotationShape::Underline { QPointF(600, 300), 120 } };

TEST_F(OverlayDrawingTest, DrawingFliesToTheStartTracesAndGlidesOffInAboutTwoSeconds)
{
    for (const bool reduce : { false, true }) {
        installed();
        desktop.reduceMotion = reduce;
        controller->followTick();
        const Annotation ring = outline(circle);
        // The controller's seed is the hash of the outline's id, so the test can work out the same
        // start, glide end and heading for a random id.
        const quint64 seed = quint64(qHash(ring.id));
        const QDateTime began = clock.now();

        auto drawing = controller->draw(ring);
        // With motion the flight takes 1100 ms and the outline is added only on arrival. With
        // reduced motion there is no flight, and the checks below hold before any time has passed.
        if (!reduce) {
            pass(1099ms);
            EXPECT_TRUE(state().annotations().isEmpty());
            pass(1ms);
        }
        EXPECT_EQ(state().position(), OutlinePath::startPoint(circle, seed)) << reduce;
        ASSERT_EQ(state().annotations(), QList<Annotation> { ring });
        EXPECT_EQ(state().annotationTraceStarts().value(ring.id), clock.now());
        EXPECT_EQ(state().annotationSeeds().value(ring.id), seed);
        EXPECT_TRUE(state().annotationsVisible());

        // The trace's pause, then the glide.
        const auto toGlideEnd = reduce ? 400ms : 700ms;
        pass(toGlideEnd - 1ms);
        EXPECT_NE(state().position(), *OutlinePath::glideEnd(circle, seed)) << reduce;
        pass(1ms);
        runAsync(std::move(drawing));
        EXPECT_EQ(state().position(), *OutlinePath::glideEnd(circle, seed)) << reduce;
        EXPECT_EQ(state().rotationDegrees(), *OutlinePath::glideHeading(circle, seed));
        // 1100 ms of flight and 700 ms of trace and glide make 1800; reduced motion leaves only
        // the 400.
        EXPECT_EQ(began.msecsTo(clock.now()), reduce ? 400 : 1800);

        // It stays there until it is sent home.
        desktop.mouse = onLeft({ 5, 5 });
        controller->followTick();
        EXPECT_EQ(state().position(), *OutlinePath::glideEnd(circle, seed));
        controller->abortFlightAndFollow();
        desktop.mouse = onLeft({ 100, 100 });
    }
}

TEST_F(OverlayDrawingTest, AShapeWithoutAGlideEndsBesideItsStartAtRest)
{
    installed();
    const Annotation line = outline(underline);
    finish(controller->draw(line, 0.5));
    // The underline is placed at 600,300; the companion rests 14 left of and 17 below that.
    EXPECT_EQ(state().position(), QPointF(586, 317));
    EXPECT_EQ(state().rotationDegrees(), -35);
}

TEST_F(OverlayDrawingTest, AClearDuringTheFlightLeavesOnlyTheNewOutline)
{
    installed();
    const Annotation shown = outline(underline);
    controller->showAnnotations({ shown });
    EXPECT_EQ(state().annotationTraceStarts().value(shown.id), clock.now());

    const Annotation drawn = outline(circle);
    auto drawing = controller->draw(drawn);
    // The clear comes mid-flight: it takes away the outline already shown, but the flight goes on
    // and adds its own on arrival, which also makes the outlines visible again.
    pass(100ms);
    controller->clearAnnotations();
    EXPECT_FALSE(state().annotationsVisible());
    finish(std::move(drawing));
    EXPECT_EQ(state().annotations(), QList<Annotation> { drawn });
    EXPECT_TRUE(state().annotationsVisible());

    // Without a drawing the clear empties the outlines after the fade, and
    // keeps their seeds.
    controller->clearAnnotations();
    pass(299ms);
    EXPECT_EQ(state().annotations().size(), 1);
    pass(1ms);
    EXPECT_TRUE(state().annotations().isEmpty());
    EXPECT_TRUE(state().annotationTraceStarts().isEmpty());
    EXPECT_TRUE(state().annotationSeeds().contains(drawn.id));
}

TEST_F(OverlayDrawingTest, AScreenChangeWhileFlyingToAnOutlineDropsIt)
{
    installed();
    auto drawing = controller->draw(outline(circle));
    pass(300ms);
    // The same screens are handed over, so the notice of a change is enough to drop the outline,
    // even with an unchanged layout.
    desktop.change(desktop.screens);
    finish(std::move(drawing));
    EXPECT_TRUE(state().annotations().isEmpty());
}

TEST_F(OverlayDrawingTest, OutlinesFromOutsideAreKeptToNumbersThatCanBeDrawn)
{
    installed();
    controller->followTick();
    const QPointF resting = state().position();
    const double nan = std::nan("");
    // A NaN coordinate or an unknown display ends the drawing without a flight: the companion
    // keeps its place.
    runAsync(controller->draw(outline({ AnnotationShape::Box { QRectF(nan, 0, 10, 10) } })));
    runAsync(controller->draw(outline(circle, 77)));
    EXPECT_EQ(state().position(), resting);
    EXPECT_TRUE(state().annotations().isEmpty());

    const Annotation huge = outline({ AnnotationShape::Loop { QRectF(-1e300, 0, 1e300, 1e300) } });
    // A finite shape is fitted to the bounds, however large; NaN cannot be fitted, so the arrow is
    // dropped and one outline is left.
    controller->showAnnotations({ outline({ AnnotationShape::Arrow { { 0, 0 }, { nan, 1 } } }), huge });
    ASSERT_EQ(state().annotations().size(), 1);
    EXPECT_EQ(state().annotations().first().shape, OverlayBounds::fitted(huge.shape));
}

TEST_F(OverlayDrawingTest, AHighlightSamplesThePointerEveryTickAndEndsAsStrokesPerDisplay)
{
    installed();
    EXPECT_TRUE(controller->endHighlight().isEmpty());

    // Sent away: samples are still taken.
    finish(controller->flyToAndPoint(onLeft({ 700, 400 }), left, std::nullopt));
    desktop.mouse = onLeft({ 100, 100 });
    controller->beginHighlight();
    EXPECT_EQ(state().highlightStartedAt(), clock.now());
    EXPECT_EQ(state().highlightSamples().size(), 1);
    EXPECT_EQ(state().highlightCursorDisplayID(), left);

    // Beginning took the sample at 100. Of these, 110.2 lies only 0.2 from the last sample and is
    // skipped, which leaves 100, 110 and 140.
    for (const double x : { 110.0, 110.2, 140.0 }) {
        desktop.mouse = onLeft({ x, 100 });
        controller->followTick();
    }
    // The tiny move added nothing.
    EXPECT_EQ(state().highlightSamples().size(), 3);
    for (const double x : { 20.0, 60.0 }) {
        desktop.mouse = onRight({ x, 50 });
        controller->followTick();
    }
    EXPECT_EQ(state().highlightCursor(), QPointF(60, 50));
    EXPECT_EQ(state().highlightCursorDisplayID(), right);
    // The companion still points at 700,400, 8 right of and 12 below it: highlighting does not
    // call it back.
    EXPECT_EQ(state().position(), QPointF(708, 412));

    // The five samples split where the display changes, so no stroke joins points of two displays,
    // whose coordinates are local to each.
    const QList<UserStroke> strokes = controller->endHighlight();
    ASSERT_EQ(strokes.size(), 2);
    EXPECT_EQ(strokes[0], (UserStroke { left, { { 100, 100 }, { 110, 100 }, { 140, 100 } } }));
    EXPECT_EQ(strokes[1], (UserStroke { right, { { 20, 50 }, { 60, 50 } } }));
    EXPECT_FALSE(state().isHighlighting());
    EXPECT_EQ(state().highlightEndedAt(), clock.now());

    // A new highlight within the release keeps the old clear from touching it.
    pass(100ms);
    controller->beginHighlight();
    // This is 400 ms after the first end, past the 300 ms of its clear; the one sample is the one
    // the new beginning took.
    pass(300ms);
    EXPECT_EQ(state().highlightSamples().size(), 1);
    controller->endHighlight();
    pass(300ms);
    EXPECT_TRUE(state().highlightSamples().isEmpty());
    EXPECT_FALSE(state().highlightEndedAt());
}

TEST_F(OverlayDrawingTest, AClickRingFlashesOnItsDisplayAndANewerOneOutlivesTheOlder)
{
    installed();
    controller->flashClickRing({ -50, -50 });
    EXPECT_FALSE(state().clickRing());

    controller->flashClickRing(onRight({ 30, 40 }));
    ASSERT_TRUE(state().clickRing());
    EXPECT_EQ(state().clickRing()->displayID, right);
    EXPECT_EQ(state().clickRing()->point, QPointF(30, 40));
    pass(100ms);
    controller->flashClickRing(onLeft({ 5, 5 }));
    // The first ring's 150 ms ran out 50 ms ago, while the second is 100 ms old and has 50 left.
    pass(100ms);
    ASSERT_TRUE(state().clickRing());
    EXPECT_EQ(state().clickRing()->displayID, left);
    pass(50ms);
    EXPECT_FALSE(state().clickRing());
}

} // namespace
} // namespace velkin
