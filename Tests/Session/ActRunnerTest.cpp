#include "Session/ActRunner.h"

#include "Core/Act/ActPromptBuilder.h"
#include "Core/Act/ActStepParser.h"
#include "Core/Support/CancelledError.h"
#include "Core/Support/Overloaded.h"
#include "Session/Gates.h"
#include "Session/RunnerBench.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/FakeComputerDriving.h"
#include "TestSupport/FakeOverlayControlling.h"

#include <gtest/gtest.h>

#include <deque>

using namespace velkin;
using namespace velkin::testing;
using namespace std::chrono_literals;

namespace {

using Outcome = ActRunResult::Outcome;

const QString goal = QStringLiteral("send the draft");
const QString turnID = QStringLiteral("T7");

ComputerState mailWindow()
{
    ComputerState state;
    state.app = QStringLiteral("Mail");
    state.windowTitle = QStringLiteral("New Message");
    state.screenshot = QByteArray("mail-jpeg");
    state.screenshotSize = QSizeF(800, 600);
    state.elements = {
        { 1, QStringLiteral("button"), QStringLiteral("Send this message to everyone"), std::nullopt,
            QRectF(0, 0, 100, 40), QRectF(100, 100, 50, 20) },
        { 2, QStringLiteral("text field"), QStringLiteral("Subject"), QString(), QRectF(0, 50, 400, 40),
            QRectF(100, 125, 200, 20) },
    };
    state.focusedIndex = 2;
    return state;
}

// The display the flights land on; global y runs up from its bottom.
DisplayCapture mainDisplay()
{
    return { 7, { QByteArray("screen-jpeg"), QStringLiteral("screen 1") }, true, QSizeF(1920, 1080),
        QRectF(0, 0, 1920, 1080) };
}

// What one read or action of the driver comes to.
struct Answer {
    std::optional<ComputerError> error;
    std::optional<ComputerState> state = mailWindow();
};

Answer fails(ComputerError::Reason reason)
{
    return { ComputerError(std::move(reason)), std::nullopt };
}

ComputerError::Failed failed(const char* sentence)
{
    return { QString::fromUtf8(sentence) };
}

// "read mail", "key Mail", "open Notes": what the driver was asked to do.
QString describe(const ComputerAction& action)
{
    static const char* const names[] = { "read", "click", "type", "set", "key", "scroll", "open", "url", "apps" };
    QString text = QString::fromUtf8(names[action.value.index()]);
    std::visit(Overloaded {
        [](const ComputerAction::OpenURL&) {},
        [](const ComputerAction::ListApps&) {},
        [&text](const auto& acting) { text += u' ' + acting.app; },
    }, action.value);
    return text;
}

struct ActBench : RunnerBench {
    FakeComputerDriving computer;
    TaskCountingDriver driver { computer };
    FakeOverlayControlling overlay;
    AppGuideMatcher guides { {} };
    // Past their ends every read and action gives the mail window.
    std::deque<Answer> reads;
    std::deque<Answer> actions;
    // Declared last, so that its sleeps end before the rest goes.
    FakeClock clock;

    ActBench()
    {
        computer.runningApps = { { QStringLiteral("Mail"), QStringLiteral("mail"), 40, true,
            { QStringLiteral("Inbox") }, std::nullopt } };
        computer.respond = [this](const ComputerAction& action, const ComputerActor&) {
            auto& plan = std::holds_alternative<ComputerAction::Read>(action.value) ? reads : actions;
            if (plan.empty())
                return std::optional(mailWindow());
            const Answer answer = plan.front();
            plan.pop_front();
            if (answer.error)
                throw *answer.error;
            return answer.state;
        };
    }

    ActRunner runner(std::optional<ActTarget> target, ActRunner::Config config = {})
    {
        return ActRunner(ActRun { goal, std::move(target), { mainDisplay() }, turnID, callbacks(), cancel },
            { driver, overlay, model.factory(), guides, clock }, config);
    }

    QStringList performed() const
    {
        QStringList done;
        for (const auto& call : computer.performed)
            done.append(describe(call.action));
        return done;
    }
};

const ActTarget mail { QStringLiteral("Mail"), QStringLiteral("mail") };

} // namespace

TEST(ActRunnerTest, ActsOneCommandPerStepUntilTheModelIsDone)
{
    ActBench bench;
    bench.model.reply(QStringLiteral("Typing the subject. [TYPE:2:hello]"));
    bench.model.reply(QStringLiteral("Sending. [CLICK:1]"));
    bench.model.reply(QStringLiteral("[DONE:sent it]"));
    auto runner = bench.runner(mail);

    const ActRunResult result = runAsync(runner.run());

    EXPECT_EQ(result.outcome, Outcome::Finished);
    EXPECT_EQ(result.ending, QStringLiteral("sent it"));
    ASSERT_EQ(result.history.entries.size(), 2);
    EXPECT_TRUE(result.history.entries[0].isDone && result.history.entries[1].isDone);
    // Each action returns the window, so it is read once, by bundle id.
    EXPECT_EQ(bench.performed(), (QStringList { QStringLiteral("read mail"), QStringLiteral("type mail"),
                                     QStringLiteral("click mail") }));

    // Every step sends the goal, the apps, the history so far and the latest
    // reading with its screenshot, and follows the turn up.
    ASSERT_EQ(bench.model.requests.size(), 3);
    EXPECT_EQ(bench.model.made, 3);
    QList<ComputerApp> apps = bench.computer.runningApps;
    apps[0].windowTitles.clear();
    for (qsizetype step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        const LanguageModelRequest& request = bench.model.requests[step];
        ActHistory sent;
        sent.entries = result.history.entries.first(step < 2 ? step : 2);
        EXPECT_EQ(request.systemPrompt, ActPromptBuilder::systemPrompt());
        EXPECT_TRUE(request.history.isEmpty());
        EXPECT_EQ(request.userText,
            ActPromptBuilder::userText(goal, QStringLiteral("Mail"), apps, sent, mailWindow(), nullptr));
        EXPECT_EQ(request.images,
            (QList<LabeledImage> { { QByteArray("mail-jpeg"), ActPromptBuilder::imageLabel(mailWindow()) } }));
        EXPECT_EQ(request.purpose, ChatPurpose::followUp(turnID));
    }

    // The companion flies to each element's centre, label cut to 24
    // characters, before the action.
    EXPECT_EQ(bench.overlay.flights,
        (QList<FakeOverlayControlling::Flight> { { QPointF(200, 945), 7, QStringLiteral("Subject") },
            { QPointF(125, 970), 7, QStringLiteral("Send this message to eve") } }));
    EXPECT_EQ(bench.said, (QStringList { QStringLiteral("Typing the subject."), QStringLiteral("Sending."),
                              QStringLiteral("sent it") }));
    EXPECT_EQ(bench.speechWaits, 1);
    EXPECT_EQ(bench.shownActing, QStringList(4, QStringLiteral("Mail")));
    EXPECT_EQ(bench.overlay.homeFlights.size(), 1);
    EXPECT_EQ(bench.driver.endedTasks, QList<ComputerActor> { ComputerActor::buddy() });
}

// A failed read or action is forgiven once, until an action succeeds; two
// unusable replies in a row, the model, the budget and the commands that end
// a run end it with their lines.
TEST(ActRunnerTest, EndsByTheRulesOfFailuresBudgetAndCommands)
{
    const auto noAccessibility = ComputerError::NoAccessibility {};
    const struct {
        const char* name;
        std::optional<ActTarget> target;
        QStringList replies;
        std::deque<Answer> reads;
        std::deque<Answer> actions;
        int maximumSteps;
        Outcome outcome;
        QString ending;
        QStringList performed;
    } cases[] = {
        { "a failed action is forgiven and read again", mail,
            { QStringLiteral("[KEY:cmd+n]"), QStringLiteral("[KEY:cmd+n]"), QStringLiteral("[DONE:]") }, {},
            { fails(failed("the button moved")) }, 20, Outcome::Finished, QStringLiteral("done!"),
            { QStringLiteral("read mail"), QStringLiteral("key mail"), QStringLiteral("read mail"),
                QStringLiteral("key mail") } },
        { "a failed read and then a failed action", mail, { QStringLiteral("[KEY:cmd+n]") },
            { fails(failed("the window is hidden")) }, { fails(failed("the button moved")) }, 20, Outcome::Stuck,
            QStringLiteral("I got stuck in Mail: the button moved."),
            { QStringLiteral("read mail"), QStringLiteral("key mail") } },
        { "a success between two failures clears the first", mail,
            { QStringLiteral("[KEY:cmd+n]"), QStringLiteral("[KEY:cmd+n]"), QStringLiteral("[KEY:cmd+n]"),
                QStringLiteral("[DONE:ok]") },
            {}, { fails(failed("no")), Answer {}, fails(failed("no")) }, 20, Outcome::Finished, QStringLiteral("ok"),
            { QStringLiteral("read mail"), QStringLiteral("key mail"), QStringLiteral("read mail"),
                QStringLiteral("key mail"), QStringLiteral("key mail"), QStringLiteral("read mail") } },
        { "no Accessibility stops at once in its own words", mail, { QStringLiteral("[DONE:]") },
            { fails(noAccessibility) }, {}, 20, Outcome::Stuck,
            QStringLiteral("Velkin needs Accessibility to use your computer."), { QStringLiteral("read mail") } },
        { "two unusable replies in a row", mail, { QStringLiteral("hmm"), QString() }, {}, {}, 20, Outcome::Stuck,
            QStringLiteral("I got stuck in Mail: I couldn't work out the next step."), { QStringLiteral("read mail") } },
        { "an unusable reply on the last step", mail, { QStringLiteral("[KEY:cmd+n]"), QStringLiteral("hmm") }, {},
            {}, 2, Outcome::Capped, QStringLiteral("Let's stop here; I did part of it."),
            { QStringLiteral("read mail"), QStringLiteral("key mail") } },
        { "a budget below one is one step", mail, { QStringLiteral("[SWITCH:Notes]") }, {}, {}, 0, Outcome::Capped,
            QStringLiteral("Let's stop here; I did part of it."), { QStringLiteral("read mail") } },
        { "stuck without a reason", mail, { QStringLiteral("[STUCK:]") }, {}, {}, 20, Outcome::Stuck,
            QStringLiteral("I got stuck in Mail: I couldn't work out the next step."), { QStringLiteral("read mail") } },
        { "no app to act in, twice", std::nullopt, { QStringLiteral("[KEY:cmd+n]"), QStringLiteral("[KEY:cmd+n]") },
            {}, {}, 20, Outcome::Stuck, QStringLiteral("I got stuck: no app was open."), {} },
        { "an app opened without a window is read by name", std::nullopt,
            { QStringLiteral("[OPEN:Notes]"), QStringLiteral("[DONE:open]") }, {},
            { Answer { std::nullopt, std::nullopt } }, 20, Outcome::Finished, QStringLiteral("open"),
            { QStringLiteral("open Notes"), QStringLiteral("read Notes") } },
        { "a switch reads the new app", mail, { QStringLiteral("[SWITCH:Notes]"), QStringLiteral("[DONE:there]") },
            {}, {}, 20, Outcome::Finished, QStringLiteral("there"),
            { QStringLiteral("read mail"), QStringLiteral("read Notes") } },
        { "a question for the user", mail, { QStringLiteral("Before I send it: [CONFIRM:send it to Bo?]") }, {}, {},
            20, Outcome::Confirming, QStringLiteral("send it to Bo?"), { QStringLiteral("read mail") } },
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        ActBench bench;
        for (const QString& reply : example.replies)
            bench.model.reply(reply);
        bench.reads = example.reads;
        bench.actions = example.actions;
        ActRunner::Config config;
        config.maximumSteps = example.maximumSteps;
        auto runner = bench.runner(example.target, config);

        const ActRunResult result = runAsync(runner.run());

        EXPECT_EQ(result.outcome, example.outcome);
        EXPECT_EQ(result.ending, example.ending);
        EXPECT_EQ(bench.performed(), example.performed);
        EXPECT_EQ(bench.said.last(), example.ending);
        // Only a question keeps the assistant's task open.
        EXPECT_EQ(bench.driver.endedTasks.size(), example.outcome == Outcome::Confirming ? 0 : 1);
        EXPECT_EQ(bench.overlay.homeFlights.size(), 1);
    }
}

TEST(ActRunnerTest, EveryFailureThatDoesNotEndTheRunIsToldToTheModel)
{
    ActBench bench;
    bench.reads = { fails(failed("the window is hidden")) };
    bench.model.reply(QStringLiteral("hmm"));
    bench.model.reply(QStringLiteral("[DONE:]"));
    auto runner = bench.runner(mail);

    const ActRunResult result = runAsync(runner.run());

    EXPECT_EQ(result.outcome, Outcome::Finished);
    ASSERT_EQ(bench.model.requests.size(), 2);
    // Asked without a reading, then with the window read again.
    EXPECT_TRUE(bench.model.requests[0].images.isEmpty());
    EXPECT_TRUE(bench.model.requests[0].userText.contains(u"1. Couldn't read Mail: the window is hidden"));
    EXPECT_TRUE(bench.model.requests[1].userText.contains(
        QStringLiteral("2. ") + ActStepFailure { ActStepFailure::NoTag {} }.note()));
    EXPECT_EQ(bench.model.requests[1].images.size(), 1);
    EXPECT_EQ(result.history.entries.size(), 2);
}

TEST(ActRunnerTest, AReplyStillStreamingAtTheTimeLimitIsDropped)
{
    ActBench bench;
    const auto reply = bench.model.hold();
    auto runner = bench.runner(mail);
    StartedTask<ActRunResult> running(runner.run());
    ASSERT_TRUE(runUntil([&] { return reply->isWaiting(); }));
    reply->push(QStringLiteral("All done. [DO"));

    bench.clock.advance(14999ms);
    QCoreApplication::processEvents();
    EXPECT_FALSE(running.isDone());
    bench.clock.advance(1ms);
    const ActRunResult result = finished(running);

    EXPECT_EQ(result.outcome, Outcome::Stuck);
    EXPECT_EQ(result.ending, QStringLiteral("I got stuck in Mail: I took too long to think."));
    reply->push(QStringLiteral("NE:all done]"));
    reply->finish();
    EXPECT_EQ(bench.said, QStringList { *result.ending });
}

// Escape while the driver works on an action (waiting for its lock or for
// the user to stop typing) reaches the driver, and the run ends at once
// without recording the action the driver then drops.
TEST(ActRunnerTest, ACancelWhileTheDriverActsReachesTheDriverAndEndsTheRun)
{
    ActBench bench;
    bench.model.reply(QStringLiteral("Sending. [CLICK:1]"));
    bench.computer.respond = [&bench](const ComputerAction& action, const ComputerActor&) -> std::optional<ComputerState> {
        if (std::holds_alternative<ComputerAction::Read>(action.value))
            return mailWindow();
        bench.cancel.cancel();
        EXPECT_TRUE(bench.computer.cancels.last().isCancelled()) << "the driver holds the run's own cancel";
        throw CancelledError();
    };
    auto runner = bench.runner(mail);

    const ActRunResult result = runAsync(runner.run());

    EXPECT_EQ(result.outcome, Outcome::Cancelled);
    EXPECT_TRUE(result.history.entries.isEmpty());
    EXPECT_EQ(bench.model.requests.size(), 1) << "no further step";
    EXPECT_EQ(bench.driver.endedTasks, QList<ComputerActor> { ComputerActor::buddy() });
}

// The words of earlier steps still queued, the step's late reply and the
// companion's way home all stay unsaid, unacted and unflown.
TEST(ActRunnerTest, ACancelDuringAModelStepStopsWithoutActing)
{
    ActBench bench;
    bench.saying.close();
    bench.model.reply(QStringLiteral("Typing. [TYPE:2:hi]"));
    bench.model.reply(QStringLiteral("Looking further down. [SCROLL:down]"));
    const auto reply = bench.model.hold();
    auto runner = bench.runner(mail);
    StartedTask<ActRunResult> running(runner.run());
    ASSERT_TRUE(runUntil([&] { return reply->isWaiting(); }));
    reply->push(QStringLiteral("Sending. [CLI"));

    bench.cancel.cancel();
    const ActRunResult result = finished(running);
    bench.saying.open();
    reply->push(QStringLiteral("CK:1]"));
    reply->finish();
    QCoreApplication::processEvents();

    EXPECT_EQ(result.outcome, Outcome::Cancelled);
    EXPECT_EQ(result.ending, std::nullopt);
    EXPECT_EQ(result.history.entries.size(), 2);
    EXPECT_EQ(bench.performed(),
        (QStringList { QStringLiteral("read mail"), QStringLiteral("type mail"), QStringLiteral("scroll mail") }));
    EXPECT_EQ(bench.said, QStringList { QStringLiteral("Typing.") });
    EXPECT_EQ(bench.speechWaits, 0);
    EXPECT_TRUE(bench.overlay.homeFlights.isEmpty());
    EXPECT_EQ(bench.driver.endedTasks, QList<ComputerActor> { ComputerActor::buddy() });
}
