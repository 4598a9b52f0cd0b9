/*
 * Renders a fixed set of overlay views to PNG files, from states filled in by hand instead of by a
 * running controller. Each scene names its picture and its view and has a function that fills a
 * fresh BuddyState. render() holds the clock at one moment for the whole run, and the scenes set
 * their start times back from it, so an animation is caught at a chosen age. The view is then
 * grabbed offscreen and written under the scene's name.
 */
#include "Overlay/OverlaySnapshots.h"

#include "Core/Support/FixedClock.h"
#include "Overlay/BuddyState.h"
#include "SharedUI/Colors.h"
#include "SharedUI/OffscreenSnapshot.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/Views.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

namespace velkin::OverlaySnapshots {

namespace {

// Used both in the states and as the views' own display, so what a scene sets up belongs to the
// display its view draws.
constexpr quint32 display = 1;
// The scenes' positions are chosen to lie within these 420 by 300 points.
const QSize pictureSize(420, 300);

const QString shortBubble =
    QStringLiteral("The two-page SpaceX competitor PDF is ready in your Vazizuro Ravoz workspace.");

// `name` becomes the file's name, `view` the QML view to make, and `setUp` gets the empty state
// and the moment the clock stands at.
struct Scene {
    QString name;
    QString view;
    std::function<void(BuddyState&, const QDateTime& now)> setUp;
};

// Rounds to the nearest millisecond: 1.52889 seconds become 1529 ms, where cutting would give
// 1528.
QDateTime before(const QDateTime& now, double seconds)
{
    return now.addMSecs(-qint64(std::llround(seconds * 1000)));
}

void showCompanion(BuddyState& state, QPointF position)
{
    state.setIsVisible(true);
    state.setActiveDisplayID(display);
    state.setPosition(position);
    // No follow timer or spring runs here to bring the glyph to the companion, so it is placed
    // directly.
    state.setGlyphPosition(position);
}

// Fills the fields that the controller's showAnnotations() fills, but takes the seeds from the
// scenes. The ids are random, so a seed hashed from them would change the outline from run to run.
void showOutlines(BuddyState& state, const QDateTime& now, const QList<QPair<Annotation, quint64>>& outlines)
{
    QList<Annotation> annotations;
    QHash<QUuid, quint64> seeds;
    QHash<QUuid, QDateTime> starts;
    for (const auto& [annotation, seed] : outlines) {
        annotations.append(annotation);
        seeds.insert(annotation.id, seed);
        // All outlines of a scene have been running for five seconds at the moment of the picture.
        starts.insert(annotation.id, before(now, 5));
    }
    state.setAnnotations(annotations);
    state.setAnnotationSeeds(seeds);
    state.setAnnotationTraceStarts(starts);
    state.setAnnotationsVisible(true);
}

// Each call makes a new id, which keeps the seeds and starts of two outlines in one scene apart.
Annotation outline(AnnotationShape shape, std::optional<QString> label, AnnotationInk ink)
{
    return { .id = QUuid::createUuid(), .displayID = display, .shape = std::move(shape), .label = std::move(label),
             .ink = ink };
}

// A trail of 1.1 turns around an ellipse, over the last 1.6 s.
QList<HighlightSample> spiral(const QDateTime& now)
{
    QList<HighlightSample> samples;
    // Both ends are included, which gives 91 samples about 18 ms apart, with t running from 0 to
    // 1.
    for (int i = 0; i <= 90; ++i) {
        const double t = i / 90.0;
        // 1.1 turns are 396 degrees, so the trail passes its own beginning by 36. It starts at
        // (330, 150), 1.6 seconds ago, and ends near (307, 203) at the present moment.
        const double angle = 2 * std::numbers::pi * 1.1 * t;
        samples.append({ .displayID = display,
                         .point = { 210 + 120 * std::cos(angle), 150 + 90 * std::sin(angle) },
                         .time = before(now, 1.6 - 1.6 * t) });
    }
    return samples;
}

// The order here is the order in which render() writes the pictures and returns their paths.
QList<Scene> scenes()
{
    return {
        { QStringLiteral("o1-drawing-traced"), QStringLiteral("AnnotationLayerView"),
          [](BuddyState& state, const QDateTime& now) {
              showOutlines(state, now,
                           { { outline({ AnnotationShape::Circle { QRectF(130, 110, 150, 115) } },
                                       QStringLiteral("offshore rock"), AnnotationInk::Accent),
                               11 } });
          } },
        { QStringLiteral("o2-highlight-trail"), QStringLiteral("HighlightLayerView"),
          [](BuddyState& state, const QDateTime& now) {
              const QList<HighlightSample> samples = spiral(now);
              state.setHighlightSamples(samples);
              state.setIsHighlighting(true);
              // Earlier than the oldest sample, which is 1.6 seconds old, so the whole trail falls
              // within the highlight.
              state.setHighlightStartedAt(before(now, 2));
              state.setHighlightCursorDisplayID(display);
              // The cursor sits at the newest end of the trail; spiral() never returns an empty
              // list, so last() has a sample to give.
              state.setHighlightCursor(samples.last().point);
          } },
        { QStringLiteral("o3-point-quip"), QStringLiteral("BuddyView"),
          [](BuddyState& state, const QDateTime& now) {
              showCompanion(state, { 120, 120 });
              state.setQuipText(QStringLiteral("classic rainbow logo never ages"));
              // Three seconds into the quip, with no fade start set, so it is not yet fading.
              state.setQuipStart(before(now, 3));
          } },
        { QStringLiteral("o4-home-tour-outlines"), QStringLiteral("AnnotationLayerView"),
          [](BuddyState& state, const QDateTime& now) {
              showOutlines(state, now,
                           { { outline({ AnnotationShape::Box { QRectF(20, 40, 200, 120) } }, std::nullopt,
                                       AnnotationInk::White),
                               5 },
                             { outline({ AnnotationShape::Loop { QRectF(240, 140, 160, 90) } }, std::nullopt,
                                       AnnotationInk::White),
                               9 } });
          } },
        { QStringLiteral("o5-listening-in-home"), QStringLiteral("BuddyView"),
          [](BuddyState& state, const QDateTime&) {
              showCompanion(state, { 200, 150 });
              state.setMode(BuddyMode::listening());
              state.setListensInHome(true);
          } },
        { QStringLiteral("o-wozzle-bubble"), QStringLiteral("BuddyView"),
          [](BuddyState& state, const QDateTime& now) {
              showCompanion(state, { 40, 60 });
              state.setStreamBubbleText(shortBubble);
              state.setStreamBubbleStart(before(now, 1));
          } },
        { QStringLiteral("o-spawn-flight"), QStringLiteral("BuddyView"),
          [](BuddyState& state, const QDateTime& now) {
              showCompanion(state, { 60, 250 });
              // The mark starts at the companion's own position, as the controller's flySpawn()
              // has it, and is 0.3 seconds on its way.
              state.appendSpawnFlight({ .id = QUuid::createUuid(),
                                        .displayID = display,
                                        .from = { 60, 250 },
                                        .to = { 390, 30 },
                                        .colorHex = QStringLiteral("#6CC070"),
                                        .start = before(now, 0.3) });
          } },
        { QStringLiteral("o-wozzle-bubble-long"), QStringLiteral("BuddyView"),
          [](BuddyState& state, const QDateTime& now) {
              showCompanion(state, { 30, 40 });
              // Four copies of the short text, each followed by a space, to show a bubble with
              // much more to hold. It gets eight seconds of streaming instead of one.
              state.setStreamBubbleText((shortBubble + QLatin1Char(' ')).repeated(4));
              state.setStreamBubbleStart(before(now, 8));
          } },
    };
}

} // namespace

QStringList render(QQmlEngine& engine, const QString& folder)
{
    OffscreenSnapshot::makeFolder(folder);
    // One moment for the whole run: the time spent on rendering does not add to the ages the
    // scenes have set.
    const FixedClock clock(QDateTime::currentDateTimeUtc());
    const SnapshotScene frame { .size = pictureSize,
                                .devicePixelRatio = 2,
                                .background = Colors::fromHexOrBlack(QStringLiteral("#4F4F4F")) };
    QStringList written;
    for (const Scene& scene : scenes()) {
        // State and frame clock are declared before the view that points to them; locals go in
        // reverse order, so both outlive it. A new state for each scene keeps one picture's fields
        // out of the next.
        BuddyState state;
        state.setColorHex(QStringLiteral("#D39F17"));
        scene.setUp(state, clock.now());
        FrameClock frames(clock);

        QVariantMap properties { { QStringLiteral("state"), QVariant::fromValue(&state) },
                                 { QStringLiteral("displayID"), double(display) },
                                 { QStringLiteral("clock"), QVariant::fromValue(&frames) } };
        // Only the BuddyView scenes are given a window width, and the largest double puts that
        // edge far beyond the picture.
        if (scene.view == QStringLiteral("BuddyView"))
            properties.insert(QStringLiteral("windowWidth"), std::numeric_limits<double>::max());
        std::unique_ptr<QQuickItem> view = Views::make(engine, QStringLiteral("Overlay"), scene.view, properties);
        // The view fills the picture.
        view->setSize(pictureSize);
        // The view is handed over here and must not be used afterwards.
        const QImage picture = OffscreenSnapshot::grab(std::move(view), frame);
        const QString path = QDir(folder).filePath(scene.name + QStringLiteral(".png"));
        OffscreenSnapshot::writePNG(picture, path);
        // Added after the write has returned, so a path is listed only once its picture was handed
        // to the writer.
        written.append(path);
    }
    return written;
}

} // namespace velkin::OverlaySnapshots
