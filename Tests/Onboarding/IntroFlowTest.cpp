/*
 * Drives a real IntroFlow through the whole intro in simulated time. The bench joins the flow to a
 * presenter that logs window calls, to lambdas that log outside effects, and to one fake clock
 * that serves as both clock and sleeper. Tests send events through the flow's model, move the
 * clock forward, then compare the logs, the settings and the model's progress. Since the logs are
 * ordered and emptied on reading, an expectation covers what happened after the previous reading.
 * A click right after a step change is dropped, so tests wait before clicking unless the refusal
 * is the point.
 */
#include "Core/Settings/AppSettings.h"
#include "Core/Settings/PreferencesStore.h"
#include "Core/Support/Error.h"
#include "Onboarding/Intro/IntroFlow.h"
#include "Onboarding/Intro/IntroPresenting.h"
#include "AdvanceInSteps.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/QuickApplication.h"

#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QTemporaryDir>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Kind = IntroEvent::Kind;

// Records what the flow asks of the windows, one line each.
class RecordingIntroPresenter final : public IntroPresenting {
public:
    QStringList log;
    // What present() answers with: the display the card went to, or nothing to play a desktop
    // without a screen.
    std::optional<quint32> screen = 1;
    std::optional<QPointF> centre = QPointF(960, 554);

    std::optional<quint32> present(IntroModel&) override
    {
        log << u"present"_s;
        return screen;
    }
    void setCardHeight(double height) override { log << u"height %1"_s.arg(height); }
    // The flight starts from this point, so it turns up as the first pair of numbers in the
    // "flight" line.
    std::optional<QPointF> cardCentre() const override { return centre; }
    void startFlight(QPointF from, QPointF to, const QString& colorHex) override
    {
        log << u"flight %1,%2 to %3,%4 in %5"_s.arg(from.x()).arg(from.y()).arg(to.x()).arg(to.y()).arg(colorHex);
    }
    void endFlight() override { log << u"end flight"_s; }
    void fadeOutCard() override { log << u"fade out"_s; }
    void dismiss() override { log << u"dismiss"_s; }
    void close() override { log << u"close"_s; }
    void bringToFront() override { log << u"front"_s; }

    // Hands over the lines and leaves the log empty, so the next expectation names only newer
    // calls. A bare call serves to throw away lines a test has no interest in.
    QStringList take()
    {
        QStringList lines;
        lines.swap(log);
        return lines;
    }
};

// A sign-in the test ends when it chooses.
struct PendingSignIn {
    std::optional<SignInOutcome> outcome;
    int started = 0;
};

struct IntroFlowBench {
    // Members are initialised in the order they are declared, so standing first makes sure the
    // application exists before anything below it is built. The comma expression runs the call and
    // stores true.
    const bool hasApplication = (ensureQuickApplication(), true);
    QTemporaryDir folder;
    PreferencesStore store { folder.filePath(u"preferences.json"_s) };
    AppSettings settings { store };
    RecordingIntroPresenter presenter;
    QStringList effects;
    QList<AttributionSource> sent;
    bool attributionFails = false;
    bool signedIn = false;
    bool reduceMotion = false;
    SignInOutcome signInOutcome { SignInOutcome::Succeeded {} };
    double signInSeconds = 1;
    QList<bool> running;
    int finished = 0;
    int signedInAgain = 0;
    // Whether the flow still ran when it told of the sign-in.
    std::optional<bool> runningWhenSignedIn;
    FakeClock clock;
    // Declared last because it takes references to the settings, presenter and clock above, and
    // because members are destroyed in reverse: the flow goes before what it uses.
    IntroFlow flow { settings, presenter,
        IntroFlow::Dependencies {
            .sendAttribution = [this](AttributionSource source) -> QCoro::Task<void> {
                // Noted before the throw, so an answer counts as sent even when attributionFails
                // is set.
                sent << source;
                if (attributionFails)
                    throw Error(u"The server did not take it."_s);
                co_return;
            },
            .signIn = [this]() -> QCoro::Task<SignInOutcome> {
                effects << u"sign in"_s;
                // The sign-in lasts signInSeconds on the fake clock and ends only when a test
                // advances it. The outcome is read after the wait, so a test can still change it
                // while the sign-in is pending.
                auto waiting = clock.sleep(std::chrono::milliseconds(qint64(signInSeconds * 1000)));
                co_await waiting;
                co_return signInOutcome;
            },
            .showIntroBar = [this](quint32 display, const QString& hex) { effects << u"bar on %1 in %2"_s.arg(display).arg(hex); },
            .hideIntroBar = [this] { effects << u"hide bar"_s; },
            .introBarBuddyCentre = [](quint32) { return std::optional(QPointF(960, 16)); },
            .isSignedIn = [this] { return signedIn; },
            .fullName = [] { return u" Robin Vale"_s; },
            .reduceMotion = [this] { return reduceMotion; },
            .clock = clock,
            .sleeper = clock,
        } };

    IntroFlowBench()
    {
        flow.onRunningChanged = [this](bool value) { running << value; };
        flow.onFinished = [this] { ++finished; };
        flow.onSignedIn = [this] {
            ++signedInAgain;
            // Taken inside the callback, because by the time the test looks the flow would have
            // stopped in either case. Unset means the callback never came.
            runningWhenSignedIn = flow.isRunning();
        };
    }

    void advance(double seconds) { advanceInSteps(clock, seconds); }
    // Takes the route of a real click, through the model's handle(), so the guard applies; apply()
    // would change the progress directly.
    void click(const IntroEvent& event) { flow.model().handle(event); }
    // Waits out the guard after a step change, then clicks.
    void clickLater(const IntroEvent& event)
    {
        advance(0.4);
        click(event);
    }
    IntroStep step() { return flow.model().progress().step; }
};

// Follows one user through each step in turn, checking just before and just after the timed
// changes. Clock time runs on between the checks, so the waits below add up.
TEST(IntroFlowTest, TheFullIntroWalksFromWelcomeToTheNotchAndIsNotShownAgain)
{
    IntroFlowBench bench;
    ASSERT_TRUE(bench.flow.startIfNeeded());
    EXPECT_THAT(bench.presenter.take(), ElementsAre(u"present"_s));
    EXPECT_EQ(bench.flow.model().greeting(), u"Hi, Robin.");
    EXPECT_EQ(bench.flow.barDisplayID(), 1u);

    bench.click(IntroEvent::of(Kind::SignIn)); // too soon after the card came up
    // The refused click leaves no "sign in" line; the one effect so far comes from starting the
    // card.
    EXPECT_THAT(bench.effects, ElementsAre(u"hide bar"_s));
    bench.clickLater(IntroEvent::of(Kind::SignIn));
    EXPECT_TRUE(bench.flow.model().progress().isSigningIn);
    bench.advance(1);
    EXPECT_EQ(bench.step(), IntroStep::Survey);
    EXPECT_THAT(bench.presenter.take(), ElementsAre(u"height 464"_s));

    bench.clickLater(IntroEvent::pickSource(AttributionSource::Friend));
    // With the next wait this brackets the survey's delay of 0.7 s: at 0.69 s the card still shows
    // the survey, at 0.71 s it has moved on.
    bench.advance(0.69);
    EXPECT_EQ(bench.step(), IntroStep::Survey);
    bench.advance(0.02);
    EXPECT_EQ(bench.step(), IntroStep::Style);
    EXPECT_THAT(bench.sent, ElementsAre(AttributionSource::Friend));

    bench.clickLater(IntroEvent::pickStyle(BuddyStyle::PuffPals));
    EXPECT_EQ(bench.settings.buddyStyle(), u"puffPals");
    // Exact equality works because the fake clock stands still between the click and this line.
    EXPECT_EQ(bench.flow.model().blinkStart(), bench.clock.now());
    // No wait is needed: picking a style does not change the step, so the 0.4 s waited before the
    // pick still count.
    bench.click(IntroEvent::of(Kind::ContinueFromStyle));
    EXPECT_EQ(bench.step(), IntroStep::Colour);

    bench.clickLater(IntroEvent::pickColour(u"#D39F17"_s));
    EXPECT_EQ(bench.settings.buddyColorHex(), u"#D39F17");
    bench.advance(0.18);
    EXPECT_EQ(bench.step(), IntroStep::Birth);
    // The birth is timed from the moment its step began, so the two stamps must be the same one.
    EXPECT_EQ(bench.flow.model().birthStart(), bench.flow.model().stepStartedAt());
    bench.advance(3.2);
    EXPECT_EQ(bench.step(), IntroStep::Hi);
    bench.presenter.take();

    bench.clickLater(IntroEvent::of(Kind::GiveHome));
    EXPECT_EQ(bench.step(), IntroStep::Flight);
    EXPECT_EQ(bench.flow.model().launchStart(), bench.clock.now());
    // Times from here count from the click on GiveHome. At 0.55 s the buddy on the card is hidden,
    // since the flying one has taken its place.
    bench.advance(0.55);
    EXPECT_TRUE(bench.flow.model().isCardBuddyHidden());
    bench.advance(0.3);
    // Now at 0.85 s. The flight runs from the presenter's centre (960,554) to the centre the bar
    // reports (960,16), in the colour picked earlier, and has ended by this time.
    EXPECT_THAT(bench.presenter.take(),
        ElementsAre(u"height 464"_s, u"flight 960,554 to 960,16 in #D39F17"_s, u"fade out"_s, u"end flight"_s));
    bench.advance(0.5);
    EXPECT_EQ(bench.effects.last(), u"bar on 1 in #D39F17");
    // At 1.35 s the bar is up but the intro is not yet stored as completed; that comes with the
    // dismissal, seen by 4.16 s (1.35 + 2.81).
    EXPECT_FALSE(bench.settings.hasCompletedIntro());
    bench.advance(2.81);
    EXPECT_THAT(bench.presenter.take(), ElementsAre(u"dismiss"_s));
    EXPECT_TRUE(bench.settings.hasCompletedIntro());
    EXPECT_EQ(bench.finished, 1);
    EXPECT_THAT(bench.running, ElementsAre(true, false));

    // Completion is kept in the settings, so a further start is refused and does not reach the
    // presenter.
    EXPECT_FALSE(bench.flow.startIfNeeded());
    EXPECT_THAT(bench.presenter.take(), IsEmpty());
}

// Checks that going back cancels the timed move to the next step but not the sending of answers,
// and that a failing send does not hold up the card.
TEST(IntroFlowTest, BackMakesAPendingAdvanceStaleButEveryAnswerIsSent)
{
    IntroFlowBench bench;
    bench.signedIn = true;
    bench.attributionFails = true; // logged only; the intro goes on
    bench.flow.startIfNeeded();
    bench.advance(1.4);
    EXPECT_EQ(bench.step(), IntroStep::Survey); // a stored session skips the sign-in
    // No "sign in" line: the stored session moved the card on by itself.
    EXPECT_THAT(bench.effects, ElementsAre(u"hide bar"_s));

    bench.clickLater(IntroEvent::pickSource(AttributionSource::Reddit));
    bench.advance(0.2);
    bench.click(IntroEvent::pickSource(AttributionSource::Google));
    // The picked look moves from the last pick, and only when the pick does.
    const IntroModel& model = bench.flow.model();
    const QDateTime moved = bench.clock.now();
    EXPECT_EQ(model.pickedAt(), moved);
    EXPECT_EQ(model.previousSource(), AttributionSource::Reddit);
    // Moves the clock so that a second, identical pick would show as a later pickedAt if it were
    // stamped again.
    bench.advance(0.05);
    bench.click(IntroEvent::pickSource(AttributionSource::Google));
    EXPECT_EQ(model.pickedAt(), moved);
    bench.click(IntroEvent::of(Kind::Back));
    EXPECT_EQ(bench.step(), IntroStep::Welcome);
    // Far longer than the 0.7 s delay, so an advance left over from the picks would have fired by
    // now.
    bench.advance(2);
    EXPECT_EQ(bench.step(), IntroStep::Welcome);
    // Three picks give three answers: the repeated Google is sent again although the picked look
    // did not move.
    EXPECT_THAT(bench.sent,
        ElementsAre(AttributionSource::Reddit, AttributionSource::Google, AttributionSource::Google));
    EXPECT_EQ(bench.flow.model().progress().welcomeButtonTitle(), u"Continue");

    // Already signed in, so this click goes to the survey at once, with no clock time for a
    // sign-in to run.
    bench.click(IntroEvent::of(Kind::SignIn));
    EXPECT_EQ(bench.step(), IntroStep::Survey);
    bench.clickLater(IntroEvent::pickSource(AttributionSource::Other));
    bench.advance(0.2);
    bench.click(IntroEvent::pickSource(AttributionSource::Friend));
    // 0.2 + 0.5 makes 0.7 s since Other. A second pick changes the answer but does not restart the
    // delay; had it done so, only 0.5 s would have passed and the card would still be on the
    // survey.
    bench.advance(0.5);
    EXPECT_EQ(bench.step(), IntroStep::Style); // 0.7 s after the first pick
    EXPECT_EQ(bench.flow.model().progress().source, AttributionSource::Friend);
}

// The session is there at the start and gone before the delay is over, so the flow has to look
// again at the end of the delay rather than rely on its first answer.
TEST(IntroFlowTest, AStoredSessionThatIsGoneWhenTheDelayEndsLeavesTheCardOnWelcome)
{
    IntroFlowBench bench;
    bench.signedIn = true;
    bench.flow.startIfNeeded();
    bench.signedIn = false;
    bench.advance(2);
    EXPECT_EQ(bench.step(), IntroStep::Welcome);
}

TEST(IntroFlowTest, TheSignInOnlyCardClosesOnSuccessWithoutFinishingTheIntro)
{
    IntroFlowBench bench;
    bench.signedIn = true; // the card signs in again even with a session stored
    ASSERT_TRUE(bench.flow.startSignInOnly());
    // While a card is up a second start is refused, and the log below shows it presents nothing.
    EXPECT_FALSE(bench.flow.startSignInOnly());
    bench.clickLater(IntroEvent::of(Kind::SignIn));
    bench.advance(1);
    // This card ends with "close", where the full intro ends with "dismiss", and no step change
    // asks for a new height.
    EXPECT_THAT(bench.presenter.take(), ElementsAre(u"present"_s, u"close"_s));
    EXPECT_EQ(bench.signedInAgain, 1);
    // An unset optional does not equal false, so this also proves that the callback ran.
    EXPECT_EQ(bench.runningWhenSignedIn, false) << "what follows the sign-in finds the card over";
    EXPECT_EQ(bench.finished, 0);
    EXPECT_FALSE(bench.settings.hasCompletedIntro());
    EXPECT_FALSE(bench.flow.isRunning());
}

TEST(IntroFlowTest, SignInOutcomesShowOnTheCardAndLateOnesChangeNothing)
{
    IntroFlowBench bench;
    bench.signInOutcome = SignInOutcome { SignInOutcome::Failed { SignInFailure::ServerUnreachable } };
    bench.flow.startIfNeeded();
    bench.clickLater(IntroEvent::of(Kind::SignIn));
    bench.advance(1);
    EXPECT_EQ(bench.flow.model().progress().welcomeMessage(), u"Can\u2019t reach Velkin\u2019s server.");

    // A sign-in that ends after the card was started again is dropped.
    bench.signInOutcome = SignInOutcome { SignInOutcome::Succeeded {} };
    bench.click(IntroEvent::of(Kind::SignIn));
    bench.flow.startSignInOnly(); // refused: a card is up
    // Starts the card afresh while the sign-in is still waiting. One second later that sign-in
    // succeeds, but it belongs to the earlier card and must not touch the new one.
    bench.flow.startIfNeeded();
    bench.advance(1);
    EXPECT_EQ(bench.step(), IntroStep::Welcome);
    EXPECT_FALSE(bench.flow.model().progress().hasSignedIn);
    EXPECT_FALSE(bench.flow.model().progress().isSigningIn);
}

TEST(IntroFlowTest, WithoutAScreenTheCardWaitsForOne)
{
    IntroFlowBench bench;
    bench.presenter.screen.reset();
    // The start counts as accepted even though present() found no screen; the flow runs and waits.
    ASSERT_TRUE(bench.flow.startIfNeeded());
    EXPECT_TRUE(bench.flow.isRunning());
    // A full second is well past the guard, so the click below is refused for want of a card and
    // not for being early.
    bench.advance(1);
    bench.click(IntroEvent::of(Kind::SignIn));
    EXPECT_FALSE(bench.flow.model().progress().isSigningIn);

    bench.presenter.screen = 2;
    bench.flow.screensChanged();
    // One present for the start without a screen and one when the screens changed.
    EXPECT_THAT(bench.presenter.take(), ElementsAre(u"present"_s, u"present"_s));
    EXPECT_EQ(bench.flow.barDisplayID(), 2u);
    bench.click(IntroEvent::of(Kind::SignIn)); // the guard counts from the card's showing
    EXPECT_FALSE(bench.flow.model().progress().isSigningIn);
    bench.clickLater(IntroEvent::of(Kind::SignIn));
    EXPECT_TRUE(bench.flow.model().progress().isSigningIn);
}

TEST(IntroFlowTest, WithReducedMotionTheCompanionDoesNotFlyButTheLaunchKeepsItsTimes)
{
    IntroFlowBench bench;
    bench.reduceMotion = true;
    bench.flow.startIfNeeded();
    // Applied straight to the model, which takes the card to Hi without any clock time. The order
    // matters, as each event belongs to the step the one before it led to.
    for (const IntroEvent& event : { IntroEvent::of(Kind::SignIn), IntroEvent::of(Kind::SignInSucceeded),
             IntroEvent::pickSource(AttributionSource::Friend), IntroEvent::of(Kind::SurveyDelayElapsed),
             IntroEvent::pickStyle(BuddyStyle::DreamyCloud), IntroEvent::of(Kind::ContinueFromStyle),
             IntroEvent::pickColour(u"#27C281"_s), IntroEvent::of(Kind::ColourDelayElapsed),
             IntroEvent::of(Kind::BirthFinished) })
        bench.flow.model().apply(event);
    bench.presenter.take();
    bench.clickLater(IntroEvent::of(Kind::GiveHome));
    bench.advance(4.2);
    // The same launch as with motion but without a "flight" line; the fade, the end of the flight
    // and the dismissal still come within 4.2 s.
    EXPECT_THAT(bench.presenter.take(), ElementsAre(u"height 464"_s, u"fade out"_s, u"end flight"_s, u"dismiss"_s));
    EXPECT_FALSE(bench.flow.model().isCardBuddyHidden());
    EXPECT_EQ(bench.finished, 1);
}

} // namespace
} // namespace velkin
