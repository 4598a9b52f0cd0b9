/*
 * Runs a walkthrough runner on fakes from its start to one of its ends: it presents a step, waits
 * for a click, lets the screen settle, sends a screenshot to the model and acts on the verdict.
 * The bench scripts the model's replies and the clicks and records what was said, drawn and asked.
 * Replies and clicks are used in the order given, so both lists have to match the rounds a case
 * goes through. The waits run on a virtual clock, which is why a test can stop one millisecond
 * short of a deadline.
 */
#include "Session/WalkthroughRunner.h"

#include "Core/Support/Log.h"
#include "Core/Support/RenewingStream.h"
#include "Core/Walkthrough/WalkthroughVerifyPromptBuilder.h"
#include "Session/RunnerBench.h"
#include "TestSupport/FakeOverlayControlling.h"
#include "TestSupport/FakeScreenCapturing.h"
#include "TestSupport/LogCapture.h"

#include <gtest/gtest.h>

using namespace velkin;
using namespace velkin::testing;
using namespace std::chrono_literals;

namespace {

using Kind = WalkthroughOutcome::Kind;

const QString walkthroughGoal = QStringLiteral("turn on dark mode");
const QString walkthroughTurnID = QStringLiteral("T1");
const QStringList earlierDone { QStringLiteral("open system settings") };
const QUuid chatID = QUuid::fromString(QStringLiteral("{0e1c55a4-54b5-4a4d-9d7e-3f4b7a2c9a11}"));
// Marks a reply that never ends in the script of a case.
const QString held = QStringLiteral("<held>");

// One display of 1000 x 500 points whose screenshot has as many pixels.
DisplayCapture display(const char* shot)
{
    // With one pixel to a point, only the direction of y differs between the two spaces:
    // screenshot pixels count down from the top, desktop points up from the bottom. A target at
    // pixel 100,50 is flown to at (100, 500 - 50) = (100, 450), and a click at (3, 3) is told to
    // the model as 3,497.
    return { 1, { QByteArray(shot), QStringLiteral("screen 1") }, true, QSizeF(1000, 500), QRectF(0, 0, 1000, 500) };
}

// A null label becomes an absent one; passing it to fromUtf8 would put an empty text in the
// optional instead, which is a different step.
WalkthroughStep walkthroughStep(int number, StepTarget target, const char* label, const char* instruction)
{
    return { number, target, label ? std::optional(QString::fromUtf8(label)) : std::nullopt,
        QString::fromUtf8(instruction), std::nullopt };
}

StepTarget at(int x, int y)
{
    return { StepTarget::Known { x, y } };
}

// A step with this target gives the runner nowhere to point, so it asks the model to locate it
// before it says the instruction.
const StepTarget unknown { StepTarget::Unknown {} };

QList<WalkthroughStep> darkModeSteps()
{
    return { walkthroughStep(1, at(100, 50), "Appearance", "click appearance"), walkthroughStep(2, at(200, 100), "Dark", "click dark") };
}

// Clicks as the desktop's monitor reports them: the newest four not yet
// taken wait for the next read, and stopping ends the read still waiting.
class DesktopClicks final : public ClickMonitoring {
public:
    bool isRunning = false;

    void click(QPointF point) { m_clicks.send(point); }

    QCoro::AsyncGenerator<QPointF> clicks() override { return m_clicks.stream(); }

    bool start() override
    {
        // Leaves the stream alone, so clicks sent before the run began are still there for its
        // first waits. The cases that queue their clicks ahead depend on this.
        isRunning = true;
        return true;
    }

    void stop() override
    {
        isRunning = false;
        m_clicks.reset();
    }

private:
    // Four is just enough for the longest case, which sends four clicks before the run starts. A
    // smaller buffer would lose the oldest, and the verdicts would fall on other clicks.
    RenewingStream<QPointF> m_clicks { 4 };
};

struct WalkBench : RunnerBench {
    FakeOverlayControlling overlay;
    FakeScreenCapturing screens;
    DesktopClicks clicks;
    // Read when runner() builds the dependencies, so it has to be set before that call; false
    // hands over a null monitor.
    bool hasClickMonitor = true;
    FakeClock clock;

    // These bytes differ from the screenshots a start carries, so a request's images show whether
    // they were captured anew.
    WalkBench() { screens.captures = { display("shot-after-click") }; }

    std::shared_ptr<WalkthroughRunner> runner(WalkthroughStart start)
    {
        return std::make_shared<WalkthroughRunner>(std::move(start), walkthroughCallbacks(),
            WalkthroughRunner::Dependencies { overlay, screens, hasClickMonitor ? &clicks : nullptr, model.factory(),
                clock },
            WalkthroughRunner::Config {});
    }

    // The plan's opening text is not among the lines the tests expect: the runner's own speech
    // begins with the first instruction.
    std::shared_ptr<WalkthroughRunner> planned(QList<WalkthroughStep> steps)
    {
        return runner({ WalkthroughStart::Planned { WalkthroughPlan { QStringLiteral("Here's how."), std::move(steps) },
            walkthroughGoal, { display("shot-of-turn") }, walkthroughTurnID, earlierDone, clock.now() } });
    }

    void script(const QStringList& replies)
    {
        for (const QString& reply : replies) {
            if (reply == held)
                model.hold();
            else
                model.reply(reply);
        }
    }

    // The last line of the latest check: where the user clicked, or the
    // request to locate the target.
    QString lastAsked() const { return model.requests.last().userText.split(u'\n').last(); }
};

} // namespace

TEST(WalkthroughRunnerTest, PlannedPausedResumedAndFinished)
{
    WalkBench bench;
    const QDateTime plannedAt = bench.clock.now();
    const auto runner = bench.planned(darkModeSteps());
    StartedTask<WalkthroughOutcome> first(runner->run(bench.cancel));

    // The ring, then the flight beside the target while the instruction is
    // said; then the wait for a click.
    ASSERT_TRUE(runUntil([&] { return bench.said.size() == 1; }));
    EXPECT_EQ(bench.said, QStringList { QStringLiteral("click appearance") });
    EXPECT_EQ(bench.stepsShown, QList<int> { 1 });
    EXPECT_EQ(bench.overlay.shown.size(), 1);
    EXPECT_EQ(bench.overlay.flights,
        (QList<FakeOverlayControlling::Flight> { { QPointF(100, 450), 1, QStringLiteral("Appearance") } }));

    // A click anywhere ends the wait; the screen settles and is checked.
    bench.model.reply(QStringLiteral("nice.\n[VERIFY:done]\n[STEP:2:300,120:Dark mode:click dark]"));
    bench.clicks.click(QPointF(100, 450));
    // Lets the runner take the click and begin its settling wait before time moves. Otherwise the
    // 599 ms could pass before the wait began, and the boundary would not be tested.
    QCoreApplication::processEvents();
    bench.clock.advance(599ms);
    EXPECT_EQ(bench.screens.calls, 0);
    bench.clock.advance(1ms);
    ASSERT_TRUE(runUntil([&] { return bench.said.size() == 3; }));
    ASSERT_EQ(bench.model.requests.size(), 1);
    const LanguageModelRequest& check = bench.model.requests[0];
    EXPECT_EQ(check.systemPrompt, WalkthroughVerifyPromptBuilder::systemPrompt());
    // Built from the steps as planned, because the reply that moves step 2 answers this very
    // request. The click is given in screenshot pixels: (100, 450) has become (100, 50) on display
    // 1.
    EXPECT_EQ(check.userText, WalkthroughVerifyPromptBuilder::userMessage(walkthroughGoal, darkModeSteps(), 1,
        WalkthroughClick { QPointF(100, 50), 1 }, earlierDone));
    EXPECT_EQ(check.images, QList<LabeledImage> { display("shot-after-click").image });
    EXPECT_EQ(check.purpose, ChatPurpose::followUp(walkthroughTurnID));
    EXPECT_EQ(bench.said, (QStringList { QStringLiteral("click appearance"), QStringLiteral("nice."),
                              QStringLiteral("click dark") }));
    // Step 2 was planned at 200,100 with the label "Dark". The step tag in the reply replaces
    // both, so the flight goes to y = 500 - 120 = 380.
    EXPECT_EQ(bench.overlay.flights.last(), (FakeOverlayControlling::Flight { QPointF(300, 380), 1,
                                                QStringLiteral("Dark mode") }));

    // The turn is cancelled on step 2: the snapshot keeps what the run
    // learned, and the run stops at its wait.
    QList<WalkthroughStep> learned = darkModeSteps();
    learned[1] = walkthroughStep(2, at(300, 120), "Dark mode", "click dark");
    // Asked for while the run still waits on step 2. The expected 1 is the current step counted
    // from zero, just as the next test passes 0 to resume at step 1.
    const std::optional<PausedWalkthrough> paused = runner->paused(bench.clock.now(), chatID);
    EXPECT_EQ(paused,
        PausedWalkthrough(walkthroughGoal, learned, 1, earlierDone, walkthroughTurnID, chatID, bench.clock.now(), plannedAt));
    bench.cancel.cancel();
    EXPECT_EQ(finished(first), (WalkthroughOutcome { Kind::Cancelled, {} }));
    EXPECT_EQ(bench.overlay.calls.mid(bench.overlay.calls.size() - 2),
        (QStringList { QStringLiteral("clearAnnotations"), QStringLiteral("returnHome") }));
    EXPECT_FALSE(bench.clicks.isRunning);
    // The comparison above does not end the test when it fails, so this guards the dereference
    // below.
    ASSERT_TRUE(paused);

    // "continue": the resumed runner finds the step in fresh screenshots
    // first, presents it, and finishes after the next click.
    bench.clock.advance(60s);
    // The first reply answers the locate request: not done means the step still has to be
    // presented. The second answers the check after the click.
    bench.model.reply(QStringLiteral("[VERIFY:not_done]"));
    bench.model.reply(QStringLiteral("[VERIFY:done]"));
    bench.clicks.click(QPointF(305, 375));
    // With no time given for a new turn, the resumed run stays in the old one, and its requests
    // are follow-ups of T1.
    const auto resumed = bench.runner({ WalkthroughStart::Resumed { *paused, { display("shot-of-resume") }, std::nullopt } });
    // The bench's token is already cancelled, so the second run needs one of its own.
    StartedTask<WalkthroughOutcome> second(resumed->run(CancelToken()));

    EXPECT_EQ(flowed(second, bench.clock), (WalkthroughOutcome { Kind::Finished, {} }));
    ASSERT_EQ(bench.model.requests.size(), 3);
    const LanguageModelRequest& locate = bench.model.requests[1];
    EXPECT_EQ(locate.userText,
        WalkthroughVerifyPromptBuilder::userMessage(walkthroughGoal, learned, 2, std::nullopt, earlierDone));
    // Locating uses the screenshots that came with the resume, not a new capture.
    EXPECT_EQ(locate.images, QList<LabeledImage> { display("shot-of-resume").image });
    EXPECT_EQ(locate.purpose, ChatPurpose::followUp(walkthroughTurnID));
    EXPECT_EQ(bench.said.mid(3), (QStringList { QStringLiteral("click dark"), QStringLiteral("that's it!") }));
    EXPECT_EQ(bench.stepsShown, (QList<int> { 1, 2, 2 }));
    EXPECT_EQ(resumed->paused(bench.clock.now(), chatID), std::nullopt);
}

TEST(WalkthroughRunnerTest, AResumeThatOpensANewTurnCarriesItsIdOn)
{
    WalkBench bench;
    const QDateTime plannedAt = bench.clock.now();
    // Planned at 0 s, paused at 100 s and resumed at 840 s, so the snapshot's planning time shows
    // which of the three was kept.
    const PausedWalkthrough paused(walkthroughGoal, darkModeSteps(), 0, {}, walkthroughTurnID, chatID, plannedAt.addSecs(100), plannedAt);
    bench.clock.advance(840s);
    bench.model.reply(QStringLiteral("[VERIFY:not_done]"));
    // Keeps the run inside its second request, so that a snapshot can be taken while it is under
    // way; the cancel at the end releases it.
    bench.model.hold();
    bench.clicks.click(QPointF(100, 450));
    const QDateTime resumedAt = bench.clock.now();
    const auto runner = bench.runner({ WalkthroughStart::Resumed { paused, { display("shot") }, resumedAt } });
    StartedTask<WalkthroughOutcome> running(runner->run(bench.cancel));
    ASSERT_TRUE(runUntil([&] { return bench.said.size() == 1; }));
    bench.clock.advance(600ms);
    ASSERT_TRUE(runUntil([&] { return bench.model.requests.size() == 2; }));

    // The test cannot know the new id ahead, so it reads it from the first request. That request
    // opens the turn, and the one after the click follows it up.
    const QString newTurn = bench.model.requests[0].purpose.turnID();
    EXPECT_NE(newTurn, walkthroughTurnID);
    EXPECT_EQ(bench.model.requests[0].purpose, ChatPurpose::turn(newTurn));
    EXPECT_EQ(bench.model.requests[1].purpose, ChatPurpose::followUp(newTurn));
    const auto snapshot = runner->paused(bench.clock.now(), chatID);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->turnID, newTurn);
    EXPECT_EQ(snapshot->plannedAt, resumedAt);
    bench.cancel.cancel();
    EXPECT_EQ(finished(running).kind, Kind::Cancelled);
}

// Each row runs a walkthrough in virtual time, with the clicks given ahead
// and the model's replies in order, to one of its ends.
TEST(WalkthroughRunnerTest, StopsEarlyWithALineThatAsksToSayContinue)
{
    // In the first row, the first click completes step 1, and each of the other three gets a
    // not-done verdict on step 2; the third such verdict ends the run. A verdict without words
    // adds no line, so "not yet." is said twice, not three times.
    const struct {
        const char* name;
        // An unknown first target starts the run with a locate request. When the reply says done,
        // the next step is located too, although its target 1,1 is known, so "pick dark" is not
        // said.
        QList<WalkthroughStep> steps;
        // A manual tag hands over even beside a done tag in the same reply. The model's words then
        // replace the stock line: "you did it already." stands alone, while bare tags give "say
        // continue when you're done."
        QStringList replies;
        // The point 5000,5000 lies off the 1000 x 500 display but still uses up a round: its
        // not-done verdict keeps step 1 open, and the next two clicks complete steps 1 and 2.
        QList<QPointF> clicks;
        bool hasClickMonitor = true;
        bool captureFails = false;
        WalkthroughOutcome outcome;
        QStringList said;
        QString lastAsked;
    } cases[] = {
        { "the third not-done verdict on a step", darkModeSteps(),
            { QStringLiteral("[VERIFY:done]"), QStringLiteral("not yet. [VERIFY:not_done]"),
                QStringLiteral("[VERIFY:not_done]"), QStringLiteral("not yet. [VERIFY:not_done]") },
            { QPointF(100, 450), QPointF(1, 1), QPointF(2, 2), QPointF(3, 3) }, true, false,
            { Kind::Abandoned, QStringLiteral("too many failures on step 2") },
            { QStringLiteral("click appearance"), QStringLiteral("click dark"), QStringLiteral("not yet."),
                QStringLiteral("not yet."), QStringLiteral("let's pause here. say continue when you're ready.") },
            QStringLiteral("the user just clicked at 3,497 on screen 1.") },
        { "a click outside every display still counts", darkModeSteps(),
            { QStringLiteral("[VERIFY:not_done]"), QStringLiteral("[VERIFY:done]"), QStringLiteral("[VERIFY:done]") },
            { QPointF(5000, 5000), QPointF(1, 1), QPointF(1, 1) }, true, false, { Kind::Finished, {} },
            { QStringLiteral("click appearance"), QStringLiteral("click dark"), QStringLiteral("that's it!") },
            QStringLiteral("the user just clicked at 1,499 on screen 1.") },
        { "the model hands over", darkModeSteps(), { QStringLiteral("[VERIFY:done]\n[VERIFY:manual]") },
            { QPointF(1, 1) }, true, false, { Kind::HandedOver, {} },
            { QStringLiteral("click appearance"), QStringLiteral("say continue when you're done.") },
            QStringLiteral("the user just clicked at 1,499 on screen 1.") },
        { "a check that runs past its time", darkModeSteps(), { held }, { QPointF(1, 1) }, true, false,
            { Kind::Abandoned, QStringLiteral("verify failed: The model didn't answer in time.") },
            { QStringLiteral("click appearance"), QStringLiteral("lost track. say continue to try again.") },
            QStringLiteral("the user just clicked at 1,499 on screen 1.") },
        { "a capture that fails", darkModeSteps(), {}, { QPointF(1, 1) }, true, true,
            { Kind::Abandoned, QStringLiteral("verify failed: screens gone") },
            { QStringLiteral("click appearance"), QStringLiteral("lost track. say continue to try again.") }, {} },
        { "no click monitor", darkModeSteps(), {}, {}, false, false, { Kind::Abandoned, QStringLiteral("idle") },
            { QStringLiteral("click appearance"), QStringLiteral("say continue when you're ready.") }, {} },
        { "an unknown first target that stays unknown",
            { walkthroughStep(1, unknown, nullptr, "open the menu"), walkthroughStep(2, at(1, 1), nullptr, "pick dark") },
            { QStringLiteral("[VERIFY:not_done]") }, {}, true, false,
            { Kind::Abandoned, QStringLiteral("target still unknown") },
            { QStringLiteral("lost track. say continue to try again.") },
            QStringLiteral("the user has not clicked yet; locate the current step's target in the screenshot.") },
        { "a located step that is already done locates the next",
            { walkthroughStep(1, unknown, nullptr, "open the menu"), walkthroughStep(2, at(1, 1), nullptr, "pick dark") },
            { QStringLiteral("[VERIFY:done]"), QStringLiteral("you did it already. [VERIFY:manual]") }, {}, true,
            false, { Kind::HandedOver, {} }, { QStringLiteral("you did it already.") },
            QStringLiteral("the user has not clicked yet; locate the current step's target in the screenshot.") },
        { "a failing locate", { walkthroughStep(1, unknown, nullptr, "open the menu") }, { held }, {}, true, false,
            { Kind::Abandoned, QStringLiteral("locate failed: The model didn't answer in time.") },
            { QStringLiteral("lost track. say continue to try again.") },
            QStringLiteral("the user has not clicked yet; locate the current step's target in the screenshot.") },
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        WalkBench bench;
        bench.hasClickMonitor = example.hasClickMonitor;
        bench.script(example.replies);
        for (const QPointF& click : example.clicks)
            bench.clicks.click(click);
        if (example.captureFails)
            bench.screens.failure = std::make_exception_ptr(std::runtime_error("screens gone"));
        LogCapture log;
        const auto runner = bench.planned(example.steps);
        StartedTask<WalkthroughOutcome> running(runner->run(bench.cancel));

        EXPECT_EQ(flowed(running, bench.clock), example.outcome);
        EXPECT_EQ(bench.said, example.said);
        // The rows without an expected line end before the model is asked, and lastAsked() needs
        // at least one recorded request.
        if (!example.lastAsked.isEmpty()) {
            EXPECT_EQ(bench.lastAsked(), example.lastAsked);
        }
        EXPECT_EQ(log.lines(Log::session()).contains(
                      QStringLiteral("Walkthrough: click monitor unavailable; the walkthrough will end at the idle timeout")),
            !example.hasClickMonitor);
        // Whatever the end, the ring has to be gone and the flight home made exactly once.
        EXPECT_TRUE(bench.overlay.shown.isEmpty());
        EXPECT_EQ(bench.overlay.homeFlights.size(), 1);
    }
}
