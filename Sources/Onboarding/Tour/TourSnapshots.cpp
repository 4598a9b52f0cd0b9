/*
 * Draws the tour's views to PNG files, each in a chosen state. Three lists pair a file name with
 * the state to show: the Show me panel and the cards by a function that fills a model, the video
 * by plain values. render goes through the lists in turn, makes a new model for each entry, sets
 * its state, builds the view on it and passes the view to write, which frames and saves it. Times
 * are counted from one fixed moment that the views' clock also gives, so an animation is caught at
 * the same point on each run.
 */
#include "Onboarding/Tour/TourSnapshots.h"

#include "Core/Support/FixedClock.h"
#include "Core/Tour/InterviewCopy.h"
#include "Core/Tour/TourCopy.h"
#include "Core/Tour/TourInk.h"
#include "Core/Tour/TourLayout.h"
#include "Onboarding/Tour/IntroVideoModel.h"
#include "Onboarding/Tour/ShowMePanelModel.h"
#include "Onboarding/Tour/TourModel.h"
#include "SharedUI/Colors.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/OffscreenSnapshot.h"
#include "SharedUI/Views.h"

#include <QDir>
#include <QQuickItem>

#include <cmath>
#include <functional>

namespace velkin::TourSnapshots {

namespace {

using namespace Qt::StringLiterals;

// Left free on all four sides of the view, in logical pixels.
constexpr double margin = 24;

// In UTC, so the machine's time zone does not shift it.
QDateTime drawnAt() { return QDateTime(QDate(2026, 9, 24), QTime(0, 15, 5), Qt::UTC); }

// Rounds to whole milliseconds, since a product such as 0.33 * 1000 may land just under the whole
// number and would lose a millisecond if cut off. 0.15 gives 150 ms earlier.
QDateTime secondsBefore(const QDateTime& time, double seconds) { return time.addMSecs(-std::llround(seconds * 1000)); }

// A name, which becomes the file's name, and the function that render runs on a new panel model
// before the view is made.
struct ShowMePicture {
    QString name;
    // Sets the moment shown, given the time the picture is drawn at.
    std::function<void(ShowMePanelModel&, const QDateTime&)> moment;
};

QList<ShowMePicture> showMePictures()
{
    // The first picture sets nothing and shows the panel as a new model has it.
    QList<ShowMePicture> list { { u"t0-showme"_s, [](ShowMePanelModel&, const QDateTime&) { } } };
    // The lambda holds its own copy of t, because it runs in render, long after this loop has
    // ended. 0.08 gives the name t0b-showme-grow-0.08 and a panel shown 80 ms before the picture.
    for (const double t : { 0.08, 0.15, 0.24 }) {
        list.append({ QString::asprintf("t0b-showme-grow-%.2f", t),
            [t](ShowMePanelModel& model, const QDateTime& now) { model.setShownAt(secondsBefore(now, t)); } });
    }
    // Sets the close time alone; the time the panel was shown stays as the model starts with it.
    list.append({ u"t0c-showme-close-0.15"_s,
        [](ShowMePanelModel& model, const QDateTime& now) { model.setCloseStartedAt(secondsBefore(now, 0.15)); } });
    return list;
}

// Like ShowMePicture, for the card. The fixture runs after render has set the sample colour,
// microphone name and talk chip, so it may replace them.
struct CardPicture {
    QString name;
    // Fills the card's model, given the time the picture is drawn at.
    std::function<void(TourModel&, const QDateTime&)> fixture;
};

// Replays the events in order from a new tour, so the step a picture shows follows from
// TourProgress's own rules and is not set by hand. A change to those rules can therefore move a
// picture to another step.
TourProgress progressAfter(const QList<TourEvent>& events)
{
    TourProgress progress(TourProgress::availableIn4c());
    for (const TourEvent& event : events)
        progress.apply(event);
    return progress;
}

// The interview's events, all landing 5 seconds before the picture on a
// card reset at that moment.
std::function<void(TourModel&, const QDateTime&)> interviewAfter(QList<InterviewEvent> events,
    std::function<void(TourModel&)> more = {})
{
    // The events and the extra function are moved into the lambda, which runs only after this call
    // has returned.
    return [events = std::move(events), more = std::move(more)](TourModel& model, const QDateTime& now) {
        // One moment serves the reset and the events, so no event is earlier than the reset it
        // follows.
        const QDateTime at = secondsBefore(now, 5);
        model.interview()->reset(at);
        for (const InterviewEvent& event : events)
            model.interview()->apply(event, at);
        // Comes last, so it works on a card that already has its events; the listening picture
        // uses it to hold the keys and set the activity.
        if (more)
            more(model);
    };
}

// Listening carries a value, so it has an overload that takes the status ready made.
InterviewEvent statusEvent(InterviewStatus::Listening listening) { return { InterviewEvent::Status { { listening } } }; }
// For the statuses built without a value; the caller names the type, as in
// statusEvent<InterviewStatus::Thinking>().
template<typename Status>
InterviewEvent statusEvent() { return { InterviewEvent::Status { { Status {} } } }; }
InterviewEvent bubbleEvent(const QString& text) { return { InterviewEvent::Bubble { text } }; }

// One bubble for each line of InterviewCopy's opening, in its order, so the pictures follow the
// copy when it changes.
QList<InterviewEvent> openingBubbles()
{
    QList<InterviewEvent> events;
    for (const QString& line : InterviewCopy::opening())
        events.append(bubbleEvent(line));
    return events;
}

// The fixtures are only put together here and run later in render. So the small lambdas below
// capture by value: a reference to a list or a helper of this function would dangle by then.
QList<CardPicture> cardPictures()
{
    using Kind = TourEvent::Kind;
    const TourEvent voice = TourEvent::of(Kind::VoiceDetected);
    const TourEvent next = TourEvent::of(Kind::ContinueClicked);
    const TourEvent replied = TourEvent::turnFinished(TurnOutcome::Replied);
    // Each list below adds to the one before the events that lead on to the next card: talk has
    // two events, interview four, draw five, circle seven and type nine. A change to an early list
    // therefore reaches the later cards too.
    const QList<TourEvent> talk { voice, next };
    const QList<TourEvent> interview = talk + QList { replied, next };
    const QList<TourEvent> draw = interview + QList { TourEvent::of(Kind::InterviewFinished) };
    const QList<TourEvent> circle = draw + QList { replied, next };
    const QList<TourEvent> type = circle + QList { replied, next };
    const HeldKeys bothKeys { Modifier::Control | Modifier::Option };
    // The meter's peak stands a minute ahead, so it has not begun to fall.
    const auto peak = [](double level) {
        return [level](TourModel& model, const QDateTime& now) {
            model.setLevelEnvelope({ level, now.addSecs(60) });
        };
    };
    // Sets the progress first and runs `more` after it, so the extra state lands on the step
    // already reached.
    const auto at = [](const QList<TourEvent>& events, std::function<void(TourModel&, const QDateTime&)> more = {}) {
        return [events, more](TourModel& model, const QDateTime& now) {
            model.setProgress(progressAfter(events));
            if (more)
                more(model, now);
        };
    };
    // Places the step's first showing this many seconds before the picture, which picks the point
    // of the card's entrance or demo that is drawn.
    const auto shown = [](double seconds, std::function<void(TourModel&)> more = {}) {
        return [seconds, more](TourModel& model, const QDateTime& now) {
            model.setStepShownAt(secondsBefore(now, seconds));
            if (more)
                more(model);
        };
    };
    // The keys are set without a time, so they stand fully lit and do not appear halfway through
    // lighting up. It takes the model alone, as shown and interviewAfter expect; the talk card
    // wraps it to fit `at`.
    const auto listening = [bothKeys](TourModel& model) {
        model.setHeldKeys(bothKeys);
        model.setActivity(BuddyMode::listening());
    };

    // The order here is the order of the files written and of the paths render returns.
    QList<CardPicture> list {
        { u"t1a-mic-idle"_s, [](TourModel&, const QDateTime&) { } },
        { u"t1b-mic-voice"_s, peak(0.45) },
        { u"t1c-mic-unlocked"_s, at({ voice }, peak(0.3)) },
        { u"t1d-mic-failed"_s, [](TourModel& model, const QDateTime&) { model.setMicFailed(true); } },
        { u"t2a-talk-idle"_s, at(talk) },
        { u"t2b-talk-control-held"_s,
            at(talk, [](TourModel& model, const QDateTime&) { model.setHeldKeys({ Modifier::Control }); }) },
        { u"t2c-talk-listening"_s, at(talk, [=](TourModel& model, const QDateTime&) { listening(model); }) },
        { u"t2d-talk-thinking"_s,
            at(talk, [](TourModel& model, const QDateTime&) { model.setActivity(BuddyMode::thinking()); }) },
        { u"t2e-talk-speaking"_s,
            at(talk, [](TourModel& model, const QDateTime&) { model.setActivity(BuddyMode::speaking()); }) },
        { u"t2f-talk-done"_s, at(talk + QList { replied }) },
        { u"t2g-talk-failed"_s, at(talk + QList { TourEvent::turnFinished(TurnOutcome::Failed) }) },
        { u"t2h-talk-muted"_s, at(talk, [](TourModel& model, const QDateTime&) { model.setSpeechMuted(true); }) },
        { u"t3a-interview-getting-ready"_s,
            at(interview,
                interviewAfter({ statusEvent<InterviewStatus::GettingReady>(), { InterviewEvent::Typing { true } } })) },
        { u"t3b-interview-opening"_s,
            at(interview,
                interviewAfter(QList { statusEvent<InterviewStatus::Speaking>(),
                                   InterviewEvent { InterviewEvent::Speaking { true } } }
                    + openingBubbles())) },
        { u"t3c-interview-answer-prompt"_s,
            at(interview, interviewAfter(openingBubbles() + QList { statusEvent<InterviewStatus::AnswerPrompt>() })) },
        { u"t3d-interview-listening"_s,
            at(interview,
                interviewAfter(openingBubbles() + QList { statusEvent(InterviewStatus::Listening { false }) },
                    listening)) },
        { u"t3e-interview-thinking"_s,
            at(interview,
                interviewAfter({ statusEvent<InterviewStatus::Thinking>(), { InterviewEvent::Typing { true } } })) },
        { u"t3f-interview-done"_s,
            at(interview,
                interviewAfter({ bubbleEvent(u"All good, we can skip this part."_s),
                    bubbleEvent(u"Take a breath and keep going with whatever you want to do next."_s),
                    statusEvent<InterviewStatus::Done>() })) },
        { u"t7-finale"_s, at({ TourEvent::of(Kind::SkipClicked) }) },
        { u"t8-dots-slide-0.04"_s, at(talk, [](TourModel& model, const QDateTime& now) {
              // The slide from the first dot to the second, caught after 40 ms. Its start time
              // also keeps render from setting both dots to the step shown, which would undo these
              // two.
              model.setDotFrom(0);
              model.setDotTo(1);
              model.setDotSlideStartedAt(secondsBefore(now, 0.04));
          }) },
        { u"t4a-draw-idle"_s, at(draw, shown(10)) },
        { u"t4b-draw-entering-0.8"_s, at(draw, shown(0.8)) },
        { u"t4c-draw-listening"_s, at(draw, shown(10, listening)) },
        { u"t4d-draw-drawing"_s,
            at(draw, shown(10, [](TourModel& model) { model.setActivity(BuddyMode::drawing()); })) },
        { u"t5a-circle-idle"_s, at(circle, shown(0.9)) },
    };
    // The same card at six moments of its demo; the time with one decimal keeps the names apart,
    // as in t5b-circle-demo-0.2.
    for (const double t : { 0.2, 0.9, 2.0, 3.0, 4.0, 4.5 })
        list.append({ QString::asprintf("t5b-circle-demo-%.1f", t), at(circle, shown(t)) });
    list.append({ u"t5c-circle-listening"_s, at(circle, shown(3, listening)) });
    list.append({ u"t6a-type-idle"_s, at(type, shown(1.5)) });
    list.append({ u"t6b-type-hint"_s, at(type, shown(0.33)) });
    return list;
}

// Plain values are enough here: render sets them on the model itself, and without a caption it
// leaves the model's own alone.
struct VideoPicture {
    QString name;
    // Seconds of playback.
    double time;
    QColor backdrop;
    std::optional<QString> caption;
};

QList<VideoPicture> videoPictures()
{
    return {
        { u"v1-video-on-white"_s, 12, Qt::white, std::nullopt },
        { u"v2-video-on-dark"_s, 62, Qt::black, std::nullopt },
        { u"v3-video-corner-caption"_s, 67, Qt::black, u"Researching your competitors now."_s },
    };
}

constexpr QSizeF videoBubbleSize { 362, 239 };
// In seconds, like the playback times above, which must stay within it: the latest is 67 of 118.
constexpr double videoDuration = 118;

// Takes the view over, draws it on the background and returns the path of the file. The name must
// differ from those of the other pictures, or two of them share one path.
QString write(std::unique_ptr<QQuickItem> item, const QSizeF& size, const QColor& background, const QString& folder,
    const QString& name)
{
    item->setPosition({ margin, margin });
    item->setSize(size);
    // The margin counts twice in each direction, as the view is set in by it at the top left only.
    // The video bubble of 362 by 239 gives a scene of 410 by 287, which is 820 by 574 pixels at
    // the ratio of 2.
    const SnapshotScene scene { .size = (size + QSizeF(2 * margin, 2 * margin)).toSize(), .devicePixelRatio = 2,
        .background = background };
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    OffscreenSnapshot::writePNG(OffscreenSnapshot::grab(std::move(item), scene), path);
    return path;
}

} // namespace

QStringList render(QQmlEngine& engine, const QString& folder)
{
    // Comes before any drawing, because write expects the folder to be there.
    OffscreenSnapshot::makeFolder(folder);
    // Declared ahead of the frame clock built on it and of the views that use both, so it is
    // destroyed after them.
    const FixedClock clock(drawnAt());
    FrameClock frames(clock);
    QStringList written;
    for (const ShowMePicture& picture : showMePictures()) {
        // Declared before the view, which holds a bare pointer to it, so the model outlives the
        // view even when something throws.
        ShowMePanelModel model;
        picture.moment(model, clock.now());
        std::unique_ptr<QQuickItem> item = Views::make(engine, QStringLiteral("Onboarding"),
            QStringLiteral("ShowMePanelView"),
            { { QStringLiteral("panel"), QVariant::fromValue(&model) },
                { QStringLiteral("clock"), QVariant::fromValue(&frames) } });
        written.append(write(std::move(item), TourLayout::showMeWindowSize, Qt::white, folder, picture.name));
    }
    for (const CardPicture& picture : cardPictures()) {
        TourModel model;
        model.setColorHex(u"#D39F17"_s);
        model.setMicName(u"Built-in Audio Analog Stereo"_s);
        model.setTalkChip(TourCopy::talkChip(u"Maximillianus"_s));
        // Runs before the view is made, so the view starts out from the finished state.
        picture.fixture(model, clock.now());
        // Without a slide the pill rests on the step shown.
        if (!model.dotSlideStartedAt()) {
            // Has to follow the fixture, since it reads the step the fixture's events led to.
            model.setDotFrom(TourSteps::index(model.progress().step));
            model.setDotTo(TourSteps::index(model.progress().step));
        }
        std::unique_ptr<QQuickItem> item = Views::make(engine, u"Onboarding"_s, u"TourCardView"_s,
            { { u"tour"_s, QVariant::fromValue(&model) }, { u"clock"_s, QVariant::fromValue(&frames) },
                { u"paintsFlatBackground"_s, true }, { u"drawsFieldAsText"_s, true } });
        // The size depends on the step, so it too is read from the model after the fixture.
        written.append(write(std::move(item), TourLayout::cardSizeFor(model.progress().step),
            Colors::fromHexOrBlue(TourInk::dimmedPage), folder, picture.name));
    }
    for (const VideoPicture& picture : videoPictures()) {
        IntroVideoModel model;
        model.setTime(picture.time);
        model.setDuration(videoDuration);
        // The caption came up one second before the picture; the false says that motion is not
        // reduced.
        if (picture.caption)
            model.setCaption(IntroCornerCaption { *picture.caption, secondsBefore(clock.now(), 1), false });
        // A still item is handed to the bubble as its content, so no video has to play for the
        // picture.
        std::unique_ptr<QQuickItem> still = Views::make(engine, QStringLiteral("Onboarding"),
            QStringLiteral("IntroVideoStill"), {});
        std::unique_ptr<QQuickItem> item = Views::make(engine, QStringLiteral("Onboarding"),
            QStringLiteral("IntroVideoBubble"),
            { { QStringLiteral("video"), QVariant::fromValue(&model) },
                { QStringLiteral("clock"), QVariant::fromValue(&frames) },
                { QStringLiteral("content"), QVariant::fromValue(still.get()) } });
        // The bubble gets only a bare pointer to the still. The unique_ptr keeps it until the
        // bubble exists, so a failure in between does not leak it; from here the bubble owns it
        // and both go together.
        still.release()->setParent(item.get());
        written.append(write(std::move(item), videoBubbleSize, picture.backdrop, folder, picture.name));
    }
    return written;
}

} // namespace velkin::TourSnapshots
