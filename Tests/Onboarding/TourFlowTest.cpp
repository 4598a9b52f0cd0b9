/*
 * Runs the whole tour flow on a fake clock, with a presenter and dependencies that write down what
 * the flow asks for instead of doing it. A test starts the flow, moves the clock, and feeds in
 * what would come from outside: clicks through the tour's model, microphone levels, ended turns,
 * interview events and video events. The flow's answers end up in two logs, one for the windows
 * and one for other effects, and the tests compare them in order. The callbacks for levels,
 * interview and video are set only once the flow hands them over, so a test must bring the tour to
 * that point before it uses them.
 */
#include "Core/IntroVideo/IntroVideoTiming.h"
#include "Core/Settings/AppSettings.h"
#include "Core/Settings/PreferencesStore.h"
#include "Core/Tour/TourCopy.h"
#include "Core/Tour/TourTiming.h"
#include "Onboarding/Tour/TourFlow.h"
#include "AdvanceInSteps.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/QuickApplication.h"

#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <utility>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records what the tour asks of the windows, one line each.
class RecordingTourPresenter final : public TourPresenting {
public:
    // Calls are appended in the order they come. Tests empty the list with take(), so each
    // expectation covers only what happened since the last one.
    QStringList log;

    void presentShowMe(ShowMePanelModel&, std::optional<quint32> displayID) override
    {
        // A missing display is written as "any", which keeps a start without a display apart from
        // one with a number.
        log << u"show me on %1"_s.arg(displayID ? QString::number(*displayID) : u"any"_s);
    }
    void removeShowMe() override { log << u"remove show me"_s; }
    std::optional<ParkingSpot> presentCard(TourModel&) override
    {
        log << u"card"_s;
        // The display here is 7 while the tests start the tour on 3. Later lines such as "park on
        // 7" and "open box on 7" therefore prove that the flow uses the spot the card reported,
        // not the display it was started with.
        return ParkingSpot { { 614, 127 }, 7 };
    }
    void fadeOutCard(double seconds) override { log << u"fade card %1"_s.arg(seconds); }
    void removeCard() override { log << u"remove card"_s; }
    void setCardSize(const QSizeF& size) override { log << u"size %1x%2"_s.arg(size.width()).arg(size.height()); }
    void showScrim(double after, double fade) override { log << u"scrim %1 %2"_s.arg(after).arg(fade); }
    void fadeOutScrim(double seconds) override { log << u"scrim out %1"_s.arg(seconds); }
    void showMicMenu(const QList<InputDevice>&, const std::optional<QString>&, std::function<void(const QString&)>) override
    {
        log << u"mic menu"_s;
    }
    void presentVideo(const QUrl& url, std::optional<quint32>, std::function<void(const IntroVideoEvent&)> events) override
    {
        log << u"video "_s + url.toString();
        // A new video replaces the callback of the one before. Calling it before any video was
        // presented would throw, since an empty std::function can't be called.
        videoEvents = std::move(events);
    }
    void fadeInVideo(double seconds) override { log << u"fade in video %1"_s.arg(seconds); }
    void fadeOutVideo(double seconds) override { log << u"fade out video %1"_s.arg(seconds); }
    void removeVideo() override { log << u"remove video"_s; }
    void showCornerCaption(const QString& text) override { log << u"corner "_s + text; }

    // The events of the newest video.
    std::function<void(const IntroVideoEvent&)> videoEvents;

    // Returns the lines so far and leaves the log empty in one step.
    QStringList take() { return std::exchange(log, {}); }
};

// Holds a complete tour with its surroundings. Members are built in the order written and
// destroyed in reverse, and the order matters: the application comes first, the store needs the
// folder, the settings need the store, and the flow comes after what its constructor arguments and
// callbacks use. A member that a callback uses belongs above the flow.
struct TourFlowBench {
    // The comma runs the setup call and stores true. As the first member it makes sure the
    // application exists before the others are built.
    const bool hasApplication = (ensureQuickApplication(), true);
    QTemporaryDir folder;
    PreferencesStore store { folder.filePath(u"preferences.json"_s) };
    AppSettings settings { store };
    RecordingTourPresenter presenter;
    QStringList effects;
    // The level callback from the newest startMeter. It isn't cleared when the meter stops, so a
    // test decides itself when to stop sending levels.
    std::function<void(double)> meter;
    std::function<void(const InterviewEvent&)> interview;
    // What fetchIntro returns, read when the fetch runs. Left empty there is no video, so a test
    // that wants one sets it before start().
    std::optional<IntroVideoConfig> intro;
    // Each pointing demo's token, in order; a demo ends when its token is
    // cancelled or `endPointDemo` is called.
    QList<CancelToken> pointDemos;
    // Ends the demos that were started while this token was current; endPointDemo then puts a new
    // one in its place.
    CancelToken pointDemoEnd;
    bool turnActive = false;
    bool hasDraft = false;
    QList<bool> running;
    int finished = 0;
    // Serves as both the flow's clock and its sleeper, so waiting in the flow ends only when a
    // test advances the time.
    FakeClock clock;
    TourFlow flow { settings, presenter,
        TourFlow::Dependencies {
            .fullName = [] { return u"Robin Vale"_s; },
            .colorHex = [] { return u"#D39F17"_s; },
            .isSpeechMuted = [] { return false; },
            .setSpeechMuted = [this](bool muted) { effects << u"muted %1"_s.arg(muted); },
            .startMeter = [this](std::function<void(double)> onLevel) {
                effects << u"meter on"_s;
                meter = std::move(onLevel);
                return true;
            },
            .stopMeter = [this] { effects << u"meter off"_s; },
            .inputDevices = [] { return QList<InputDevice>(); },
            .currentInputDevice = [] { return std::optional(InputDevice { u"a"_s, u"Built-in"_s }); },
            .selectInputDevice = [](const QString&) { },
            .cancelTurn = [this](std::optional<double> back) {
                effects << (back ? u"cancel turn %1"_s.arg(*back) : u"cancel turn"_s);
            },
            .park = [this](const ParkingSpot& spot) { effects << u"park on %1"_s.arg(spot.displayID); },
            .caption = [this](const QString& text) { effects << u"caption "_s + text; },
            .speakLine = [this](QString line) -> QCoro::Task<bool> {
                effects << u"say "_s + line;
                // The line counts as spoken at once, so speech adds no time of its own to the
                // waits in the tests.
                co_return true;
            },
            .willShowScrim = [this] { effects << u"release scrim"_s; },
            .openTextBox = [this](std::optional<quint32> display) { effects << u"open box on %1"_s.arg(*display); },
            .closeTextBox = [this] { effects << u"close box"_s; },
            .textBoxHasDraft = [this] { return hasDraft; },
            .isTurnActive = [this] { return turnActive; },
            .startInterview = [this](std::function<void(const InterviewEvent&)> events) {
                effects << u"interview"_s;
                interview = std::move(events);
            },
            .cancelInterview = [this] { effects << u"interview cancelled"_s; },
            .interviewAction = [](const InterviewAction&) { },
            .fetchIntro = [this]() -> QCoro::Task<std::optional<IntroVideoConfig>> { co_return intro; },
            .runPointDemo = [this](CancelToken cancel) -> QCoro::Task<void> {
                effects << u"point demo"_s;
                pointDemos << cancel;
                // The copy shares its state with the token it came from, so it still sees the
                // cancel after endPointDemo has replaced the member. Reading the member in the
                // loop would look at the new token and miss it.
                const CancelToken end = pointDemoEnd;
                while (!cancel.isCancelled() && !end.isCancelled())
                    co_await clock.sleep(std::chrono::milliseconds(10), cancel);
                effects << u"point demo over"_s;
            },
            .runSpawn = [this](IntroSpawn spawn) -> QCoro::Task<void> {
                effects << u"spawn "_s + spawn.identity.name;
                co_return;
            },
            .openURL = [this](const QUrl& url) { effects << u"open "_s + url.toString(); },
            .showBuddy = [this] { effects << u"show buddy"_s; },
            .isPermissionPanelUp = [] { return false; },
            .reduceMotion = [] { return false; },
            .clock = clock,
            .sleeper = clock,
        } };

    TourFlowBench()
    {
        flow.onRunningChanged = [this](bool value) { running << value; };
        flow.onFinished = [this] { ++finished; };
    }

    void advance(double seconds) { advanceInSteps(clock, seconds); }
    void endPointDemo()
    {
        // Cancel first, then replace: the other way round the running demo would never end, and
        // the next one would end at once.
        pointDemoEnd.cancel();
        pointDemoEnd = CancelToken();
    }
    void video(IntroVideoEvent::Ready ready) { presenter.videoEvents(IntroVideoEvent { ready }); }
    void videoAt(double seconds) { presenter.videoEvents(IntroVideoEvent { IntroVideoEvent::Time { seconds } }); }

    const double videoStart = IntroVideoTiming::videoStart(false);

    // Takes the same way into the flow as a click on the card, through the model's handler.
    void act(TourAction::Kind kind) { flow.model().handle(TourAction::of(kind)); }
    // Waits out the click guard, then clicks.
    void actLater(TourAction::Kind kind)
    {
        advance(0.4);
        act(kind);
    }
    // Up to the card on the microphone test, with no intro video.
    void openCard()
    {
        // With no intro set, the panel comes showMeDelay after the moment the video would have
        // started. The click and 0.4 seconds then bring the card, and with it the meter that
        // hearVoice needs.
        flow.start(3);
        advance(videoStart + TourTiming::showMeDelay);
        flow.showMeModel().showMe();
        advance(0.4);
    }
    // The card's step once the header has switched.
    TourStep shown() { return flow.model().progress().step; }
    void hearVoice()
    {
        // Ten readings of 0.2 at 50 ms apart make half a second of steady voice, enough to finish
        // the microphone test.
        for (int i = 0; i < 10; ++i) {
            meter(0.2);
            advance(0.05);
        }
    }
};

using ActionKind = TourAction::Kind;

TEST(TourFlowTest, ThePanelOpensTheCardAndTheWalkEndsWithTheClosingLine)
{
    TourFlowBench bench;
    bench.flow.start(3);
    EXPECT_FALSE(bench.settings.hasCompletedTour());
    // The two advances close in on the delay of one second: nothing at 0.99, the panel at 1.01.
    bench.advance(bench.videoStart + 0.99);
    EXPECT_THAT(bench.presenter.take(), IsEmpty());
    bench.advance(0.02);
    EXPECT_THAT(bench.presenter.take(), ElementsAre(u"show me on 3"_s));
    EXPECT_FALSE(bench.flow.allowsHotkey());

    bench.flow.showMeModel().showMe();
    bench.flow.showMeModel().showMe(); // only the first click counts
    bench.advance(0.4);
    EXPECT_THAT(bench.presenter.take(), ElementsAre(u"card"_s, u"scrim 0.12 0.27"_s, u"remove show me"_s));
    // The order counts: the scrim is released before the companion is parked, and the meter starts
    // last.
    EXPECT_THAT(bench.effects, ElementsAre(u"release scrim"_s, u"park on 7"_s, u"meter on"_s));
    EXPECT_EQ(bench.flow.model().talkChip(), u"\u201CMy name is Robin\u201D"_s);
    EXPECT_EQ(bench.flow.model().micName(), u"Built-in"_s);

    bench.act(ActionKind::ContinueTapped); // not done yet
    bench.effects.clear();
    bench.hearVoice();
    // The voice went on for ten readings, but the caption may come only once.
    EXPECT_THAT(bench.effects, ElementsAre(u"caption "_s + TourCopy::loudAndClear()));
    EXPECT_TRUE(bench.flow.model().progress().continueEnabled());

    bench.actLater(ActionKind::ContinueTapped);
    EXPECT_EQ(bench.shown(), TourStep::MicTest) << "the card shows the old step until the header switched";
    // A change of step takes two waits in these tests: 0.4 seconds for the click guard in
    // actLater, and 0.3 for the header to switch.
    bench.advance(0.3);
    EXPECT_EQ(bench.shown(), TourStep::Talk);
    EXPECT_EQ(bench.flow.model().dotFrom(), 0);
    EXPECT_EQ(bench.flow.model().dotTo(), 1);
    EXPECT_TRUE(bench.flow.allowsHotkey());
    EXPECT_TRUE(bench.flow.turnNote().has_value());

    bench.act(ActionKind::Skip); // too soon after the new step showed
    EXPECT_EQ(bench.shown(), TourStep::Talk);
    // Skip doesn't go to the next step but straight to the finale, past the interview, drawing,
    // circling and typing.
    bench.actLater(ActionKind::Skip);
    bench.advance(0.3);
    EXPECT_EQ(bench.shown(), TourStep::Finale);
    EXPECT_FALSE(bench.flow.allowsHotkey());

    bench.effects.clear();
    bench.presenter.take();
    bench.actLater(ActionKind::ShowMe);
    EXPECT_THAT(bench.presenter.take(), ElementsAre(u"fade card 0.7"_s));
    // The card is removed only after its fade of 0.7 seconds, so 0.71 is just past it.
    bench.advance(0.71);
    EXPECT_THAT(bench.presenter.take(), ElementsAre(u"remove card"_s));
    bench.advance(3.7);
    EXPECT_THAT(bench.effects, ElementsAre(u"say "_s + TourCopy::finaleLine()));
    EXPECT_TRUE(bench.settings.hasCompletedTour());
    EXPECT_EQ(bench.finished, 1);
    // One true at the start and one false at the end: the changes of step in between don't report.
    EXPECT_THAT(bench.running, ElementsAre(true, false));

    // The tour leaves its scrim up when it finishes, and the home's collapse fades it out. The
    // second call finds nothing held and asks for nothing.
    bench.flow.homeCollapsed();
    EXPECT_THAT(bench.presenter.take(), ElementsAre(u"scrim out 0.27"_s)) << "the scrim was held after the tour";
    bench.flow.homeCollapsed();
    EXPECT_THAT(bench.presenter.take(), IsEmpty());
}

TEST(TourFlowTest, ASkipWinsOverTheDrawingsPendingCompletionAndALateTurnCountsForNoStep)
{
    TourFlowBench bench;
    bench.openCard();
    bench.hearVoice();
    bench.actLater(ActionKind::ContinueTapped);
    bench.advance(0.3);
    // A replied turn completes the talk step, which makes the Continue below count.
    bench.flow.turnEnded(TurnOutcome::Replied);
    EXPECT_TRUE(bench.flow.model().progress().done.contains(TourStep::Talk));
    bench.actLater(ActionKind::ContinueTapped);
    bench.advance(0.3);
    ASSERT_EQ(bench.shown(), TourStep::Interview);
    EXPECT_THAT(bench.presenter.take(), ::testing::Contains(u"size 760x595"_s));

    // The interview finishes and the step moves on by itself to drawing.
    bench.interview({ InterviewEvent::Bubble { u"Hi."_s } });
    EXPECT_EQ(bench.flow.model().interview()->bubbles().size(), 1);
    bench.interview({ InterviewEvent::Finished { true } });
    // No click is needed here: 1.4 seconds after the interview's end the change begins, and the
    // usual 0.3 bring the new header.
    bench.advance(1.4);
    bench.advance(0.3);
    ASSERT_EQ(bench.shown(), TourStep::Draw);
    EXPECT_THAT(bench.presenter.take(), ::testing::Contains(u"size 500x571"_s));
    EXPECT_TRUE(bench.effects.contains(u"interview cancelled"_s));
    // The bench still holds the old session's callback. An event through it must leave the count
    // at 1, though the model still has the earlier bubble.
    bench.interview({ InterviewEvent::Bubble { u"Late."_s } });
    EXPECT_EQ(bench.flow.model().interview()->bubbles().size(), 1) << "the old step's session is stale";
    EXPECT_TRUE(bench.flow.keepsBuddyAtDrawing());

    bench.advance(0.4);
    bench.flow.turnEnded(TurnOutcome::Replied);
    // 0.5 seconds after the turn the completion is still pending, and the skip falls into that
    // gap.
    bench.advance(0.5);
    EXPECT_FALSE(bench.flow.model().progress().done.contains(TourStep::Draw)) << "the drawing stays a moment first";
    bench.effects.clear();
    bench.act(ActionKind::Skip);
    EXPECT_THAT(bench.effects, ElementsAre(u"cancel turn 0.15"_s));
    // Long enough for the pending completion to have come due. It must have been dropped, or the
    // drawing would be marked done after the user skipped it.
    bench.advance(1);
    EXPECT_EQ(bench.shown(), TourStep::Finale);
    EXPECT_FALSE(bench.flow.model().progress().done.contains(TourStep::Draw));
}

TEST(TourFlowTest, TheTypingDemoOpensTheBoxClosesItOnASecondTapAndMovesOn)
{
    TourFlowBench bench;
    bench.openCard();
    bench.hearVoice();
    bench.actLater(ActionKind::ContinueTapped);
    bench.advance(0.3);
    bench.flow.turnEnded(TurnOutcome::Replied);
    bench.actLater(ActionKind::ContinueTapped);
    bench.advance(0.3);
    // An interview that finished with false leads on to drawing just like one with true. The 1.7
    // seconds are the 1.4 of waiting plus 0.3 for the header.
    bench.interview({ InterviewEvent::Finished { false } });
    bench.advance(1.7);
    bench.flow.turnEnded(TurnOutcome::Replied);
    // Waits out the moment the drawing stays, so that the step is done when Continue is clicked.
    bench.advance(0.9);
    bench.actLater(ActionKind::ContinueTapped);
    bench.advance(0.3);
    ASSERT_EQ(bench.shown(), TourStep::Circle);
    bench.flow.turnEnded(TurnOutcome::Failed);
    EXPECT_TRUE(bench.flow.model().progress().lastTurnFailed);
    // A replied turn after the failed one completes the step, so one failure doesn't hold the tour
    // up.
    bench.flow.turnEnded(TurnOutcome::Replied);
    bench.actLater(ActionKind::ContinueTapped);
    bench.advance(0.3);
    ASSERT_EQ(bench.shown(), TourStep::Type);

    bench.flow.listeningBlocked({ PermissionKind::Microphone });
    bench.flow.listeningBlocked({ PermissionKind::Microphone });
    // Drops the effects of the steps before and of the blocked attempts, so that only the box's
    // own lines are compared.
    bench.effects.clear();
    bench.flow.doubleTapped();
    // The same gesture closes the box while it is open, so two double taps give one open and one
    // close.
    bench.flow.doubleTapped();
    EXPECT_THAT(bench.effects, ElementsAre(u"open box on 7"_s, u"close box"_s));
    bench.flow.textBoxClosed();
    EXPECT_EQ(bench.effects.last(), u"caption "_s + TourCopy::foundIt());
    // After the box closes the step moves on without a click: still typing after 1.9 seconds, at
    // the finale after 2.4.
    bench.advance(1.9);
    EXPECT_EQ(bench.flow.model().progress().step, TourStep::Type);
    bench.advance(0.5);
    EXPECT_EQ(bench.shown(), TourStep::Finale);
}

TEST(TourFlowTest, AStartDuringATourDropsItsPendingWorkAndTheBlockedCaptionShowsOncePerStep)
{
    TourFlowBench bench;
    bench.openCard();
    bench.flow.listeningBlocked({ PermissionKind::Microphone });
    // Another permission, but the same step, so no second caption.
    bench.flow.listeningBlocked({ PermissionKind::ScreenRecording });
    EXPECT_EQ(bench.effects.filter(u"caption"_s).size(), 1);

    bench.effects.clear();
    bench.presenter.take();
    // The restart turns the meter off at once and leaves the tour marked as not completed.
    bench.flow.start(std::nullopt);
    EXPECT_THAT(bench.effects, ElementsAre(u"meter off"_s));
    EXPECT_FALSE(bench.settings.hasCompletedTour());
    EXPECT_FALSE(bench.flow.resumeIfNeeded()) << "one runs";
    // The wait counts from the second start. One line, with "any", shows that the first tour's
    // work on display 3 no longer brings anything up.
    bench.advance(bench.videoStart + TourTiming::showMeDelay + 0.01);
    EXPECT_THAT(bench.presenter.take(), ElementsAre(u"show me on any"_s));
}

IntroCue cueAt(double at, IntroCueKind::Open open) { return IntroCue { at, IntroCueKind { open } }; }

// The name and the caption show up in different logs: the name in the effects as "spawn", the
// caption in the presenter's as "corner". The look is fixed because no test reads it.
IntroCue spawnAt(double at, const QString& name, const QString& caption)
{
    const IntroSpawn spawn { .caption = caption,
        .identity = { .name = name, .look = WozzleLook(0, WozzleHairStyle::Bob, 0, WozzleCharacter::PuffPal) } };
    return IntroCue { at, IntroCueKind { IntroCueKind::Spawn { spawn } } };
}

IntroCue pointAt(double at) { return IntroCue { at, IntroCueKind { IntroCueKind::Point {} } }; }

const QString videoURL(u"https://media.example.com/intro.mp4"_s);

TEST(TourFlowTest, TheVideoFiresEachCueOnceAtItsTimeAndTheShowMePanelFollowsItsEnd)
{
    TourFlowBench bench;
    // With a video length of 5, the cue at 6 lies beyond the end. The points at 2, 2.5 and 3 are
    // close enough for one to fall while another's demo runs.
    bench.intro = IntroVideoConfig(videoURL,
        { cueAt(0, { u"https://example.com/welcome"_s }), spawnAt(1, u"Ada"_s, u"Ada is on it"_s), pointAt(2),
            pointAt(2.5), pointAt(3), spawnAt(4.5, u"Bo"_s, u"Bo too"_s), pointAt(6) },
        0);
    bench.flow.start(3);
    // Just before the start nothing may show, even though the configuration was there from the
    // beginning.
    bench.advance(bench.videoStart - 0.01);
    EXPECT_THAT(bench.presenter.take(), IsEmpty());
    bench.advance(0.02);
    EXPECT_THAT(bench.presenter.take(), ElementsAre(u"video "_s + videoURL));
    EXPECT_EQ(bench.flow.phase(), TourFlow::Phase::Video);
    EXPECT_FALSE(bench.flow.allowsHotkey());

    bench.videoAt(0);
    bench.video({ 5.0 });
    bench.video({ 9.0 }); // only the first readiness counts
    EXPECT_THAT(bench.presenter.take(), ElementsAre(u"fade in video 1"_s));
    bench.videoAt(1);
    // The corner caption belongs to the spawn at 1 and has appeared by the end of these 2.2
    // seconds.
    bench.advance(2.2);
    EXPECT_THAT(bench.presenter.take(), ElementsAre(u"corner Ada is on it"_s));
    bench.videoAt(2);
    // This passes the cue at 2.5 while the demo from 2 is still going. The cue is dropped, not
    // kept for later, so the effects below hold two demos and not three.
    bench.videoAt(2.6); // the first demo still runs
    bench.videoAt(1.5); // a jump back fires nothing again
    bench.endPointDemo();
    // Gives the demo's 10 ms sleep time to end, so that the cue at 3 finds no demo running.
    bench.advance(0.1);
    bench.videoAt(3.2);
    // A spawn doesn't wait for a demo: "spawn Bo" comes while the second one is still running.
    bench.videoAt(4.5);
    bench.videoAt(6.5); // at or after the video's length: never
    EXPECT_THAT(bench.effects,
        ElementsAre(u"show buddy"_s, u"open https://example.com/welcome"_s, u"spawn Ada"_s, u"point demo"_s,
            u"point demo over"_s, u"point demo"_s, u"spawn Bo"_s));

    bench.effects.clear();
    bench.presenter.videoEvents(IntroVideoEvent { IntroVideoEvent::Ended {} });
    bench.videoAt(7); // events after the end are dropped
    EXPECT_THAT(bench.presenter.take(), ElementsAre(u"fade out video 0.7"_s));
    bench.advance(0.71);
    EXPECT_THAT(bench.presenter.take(), ElementsAre(u"remove video"_s));
    // The panel comes one second after the video's fade has ended, 1.7 seconds after the end
    // itself.
    bench.advance(1);
    EXPECT_THAT(bench.presenter.take(), ElementsAre(u"show me on 3"_s));
    EXPECT_THAT(bench.effects, ElementsAre(u"point demo over"_s)) << "the panel ends the demo";
    // By now 2.71 seconds have passed since Bo's spawn, more than Ada's caption needed, so Bo's
    // would have shown if it were still waiting.
    bench.advance(1);
    EXPECT_THAT(bench.presenter.take(), IsEmpty()) << "no corner caption once the video is gone";
}

// However the video goes wrong, the panel comes and later events of that
// video change nothing.
TEST(TourFlowTest, WithoutAConfigurationOrAfterAFailureOrAStallTheShowMePanelComes)
{
    // panelAfter counts from the moment the video is out of the way: one second after a failure or
    // without a configuration, and 1.7 after a stall, whose fade takes 0.7 first.
    struct Case {
        const char* name;
        std::optional<IntroVideoEvent> event;
        QStringList effects;
        double panelAfter;
    };
    const QList<Case> cases {
        { "no configuration", std::nullopt, {}, 1 },
        { "failed", IntroVideoEvent { IntroVideoEvent::Failed {} }, { u"remove video"_s }, 1 },
        { "stalled", IntroVideoEvent { IntroVideoEvent::Stalled {} }, { u"fade out video 0.7"_s }, 1.7 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TourFlowBench bench;
        if (c.event)
            bench.intro = IntroVideoConfig(videoURL, { pointAt(1) }, 0);
        bench.flow.start(3);
        bench.advance(bench.videoStart + 0.01);
        bench.presenter.take();
        if (c.event) {
            bench.video({ 4.0 });
            bench.presenter.take();
            bench.presenter.videoEvents(*c.event);
            // Time 2 is past the only cue, at 1, so a demo would start here if the ended video
            // still counted.
            bench.videoAt(2);
            EXPECT_THAT(bench.effects, ElementsAre(u"show buddy"_s)) << "no cue after the video's end";
        }
        EXPECT_THAT(bench.presenter.take(), c.effects);
        // The clock already stands 0.01 past the video's start. For a stall at that point the
        // panel is due at 1.71; this advance stops at 1.69 and the next reaches 1.72.
        bench.advance(c.panelAfter - 0.02);
        EXPECT_THAT(bench.presenter.take().filter(u"show me"_s), IsEmpty());
        bench.advance(0.03);
        EXPECT_THAT(bench.presenter.take().filter(u"show me"_s), ElementsAre(u"show me on 3"_s));
    }
}

// A configuration that comes after the video's start is kept for nothing;
// a new tour takes a playing video down.
TEST(TourFlowTest, ALateConfigurationIsNotPlayedAndANewTourTakesThePlayingVideoDown)
{
    TourFlowBench bench;
    bench.flow.start(3);
    bench.advance(bench.videoStart + 0.01);
    // Set 0.01 seconds after the video's moment has passed, so this tour goes on to the panel, and
    // only the next start plays the video.
    bench.intro = IntroVideoConfig(videoURL, {}, 0);
    bench.advance(1);
    EXPECT_THAT(bench.presenter.take(), ElementsAre(u"show me on 3"_s));

    bench.flow.start(std::nullopt);
    bench.advance(bench.videoStart + 0.01);
    EXPECT_THAT(bench.presenter.take(), ElementsAre(u"video "_s + videoURL));
    // No time passes between this start and the check: a playing video is removed at once, without
    // the fade it gets at its normal end.
    bench.flow.start(std::nullopt);
    EXPECT_THAT(bench.presenter.take(), ElementsAre(u"remove video"_s));
}

} // namespace
} // namespace velkin
