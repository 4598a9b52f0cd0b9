/*
 * Sends tool calls through ComputerCallHandler and checks what stands between them and the driver.
 * A call is first matched to an open run by its token, then its arguments are decoded, and then
 * the gate passes it, refuses it or puts a question on the run's work and suspends the call.
 * GateWorld holds the sessions, gate, store and driver that these steps share. StartedTask keeps a
 * suspended call in hand while a test answers the question, closes the run or changes the setting.
 */
#include "GateWorld.h"

#include "Agents/ComputerRelay.h"
#include "TessaryComputer/ComputerSocketClient.h"
#include "Core/Computer/ElementList.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/StartedTask.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;
using PermissionState = ComputerPermission::State;

// Derives everything from the name: "Mail" gets the bundle ID "org.example.mail" and one window,
// "Mail window".
ComputerApp app(const QString& name)
{
    ComputerApp running;
    running.name = name;
    running.bundleID = QStringLiteral("org.example.") + name.toLower();
    running.windowTitles = { name + QStringLiteral(" window") };
    return running;
}

class ComputerCallHandlerTest : public ::testing::Test {
protected:
    // The names that calls give for an app are compared with these two.
    ComputerCallHandlerTest() { world.driver.runningApps = { app(QStringLiteral("Mail")), app(QStringLiteral("Notes")) }; }

    GateWorld world;
};

TEST_F(ComputerCallHandlerTest, ATokenOfNoOpenRunIsStoppedBeforeAnythingElse)
{
    const auto run = world.startRun();
    world.sessions.close(run.token);
    // With an open token this call would raise a question, so the empty permission below shows
    // that the token is checked first.
    const ComputerReply reply = runAsync(world.computerCalls->handle(GateWorld::call(run, u"list_apps"_qs)));
    EXPECT_EQ(reply, ComputerReply::stopped());
    EXPECT_FALSE(world.work(run).computer);
    EXPECT_TRUE(world.driver.appRequests.isEmpty());
}

TEST_F(ComputerCallHandlerTest, AWrongTokenOverTheSocketIsStopped)
{
    QTemporaryDir data;
    // Joins the real relay to the handler, so the token is judged after crossing the socket. The
    // relay is declared after `data` and therefore goes first, while its folder still exists.
    ComputerRelay relay({ data.path() + QStringLiteral("/computer.sock"),
        [&](ComputerCall call) { return world.computerCalls->handle(std::move(call)); }, world.clock });
    relay.start();
    const ComputerCall call { QStringLiteral("not-a-token"), QStringLiteral("list_apps"), {} };
    EXPECT_EQ(runAsync(ComputerSocketClient::call(call, data.path() + QStringLiteral("/computer.sock")), 10s),
        ComputerReply::stopped());
}

TEST_F(ComputerCallHandlerTest, ArgumentsThatDoNotDecodeAreAnsweredWithoutAskingTheUser)
{
    const auto run = world.startRun();
    // No arguments are passed, so click fails to decode; the error reply comes back with no
    // question recorded on the work.
    const ComputerReply reply = runAsync(world.computerCalls->handle(GateWorld::call(run, u"click"_qs)));
    EXPECT_TRUE(reply.isError);
    EXPECT_FALSE(reply.text.isEmpty());
    EXPECT_FALSE(world.work(run).computer);
}

TEST_F(ComputerCallHandlerTest, TheQuestionNamesTheRunningAppTheCallMeans)
{
    // `app` is the raw argument as the model might send it, and `asked` is the name the question
    // should carry, empty when it names no app.
    struct Case {
        JSONValue app;
        std::optional<QString> asked;
    };
    // "  mail " is trimmed and matched to the running "Mail" regardless of case; 7 is not text, so
    // the question names no app; " Pages\t" matches nothing that runs and is shown trimmed.
    for (const Case& each : { Case { u"  mail "_qs, u"Mail"_qs }, Case { 7, std::nullopt },
             Case { u" Pages\t"_qs, u"Pages"_qs } }) {
        const auto run = world.startRun();
        // open_url, whose app may be left out.
        StartedTask<ComputerReply> call(world.computerCalls->handle(GateWorld::call(
            run, u"open_url"_qs, { { u"url"_qs, u"https://example.com"_qs }, { u"app"_qs, each.app } })));
        ASSERT_TRUE(world.work(run).computer);
        EXPECT_EQ(world.work(run).computer->app, each.asked);
        // Closing the run ends the call that is still waiting, before its task goes out of scope
        // and the next case begins.
        world.sessions.close(run.token);
    }
}

TEST_F(ComputerCallHandlerTest, OneAllowLetsEveryWaitingCallAndTheRunsLaterCallsGoAhead)
{
    const auto run = world.startRun();
    StartedTask<ComputerReply> first(world.computerCalls->handle(GateWorld::call(run, u"list_apps"_qs)));
    StartedTask<ComputerReply> second(world.computerCalls->handle(
        GateWorld::call(run, u"open_url"_qs, { { u"url"_qs, u"https://example.com/a"_qs } })));
    // Two calls wait, yet the user is notified once: the second joins the open question.
    EXPECT_EQ(world.events, QList<WozzleEvent> { WozzleEvent::needsYou(run.chatID) });
    EXPECT_EQ(world.work(run).computer->state, PermissionState::Asking);
    EXPECT_FALSE(first.isDone());

    world.computerGate->answer(run.chatID, true);

    EXPECT_EQ(world.work(run).computer, (ComputerPermission { PermissionState::Allowed, std::nullopt, 1 }));
    // Both calls were resumed within answer(), as nothing turns the event loop in between. The
    // check is fatal because the results are read next.
    ASSERT_TRUE(first.isDone() && second.isDone());
    EXPECT_EQ(first.result().text, ElementList::appsText(world.driver.runningApps));
    EXPECT_EQ(world.driver.appRequests.last(), true) << "the apps are listed with their windows";
    EXPECT_EQ(second.result(), (ComputerReply { u"Opened https://example.com/a."_qs, std::nullopt, false }));

    // The answer is kept with the run, so this call completes with no new question and the event
    // count stays at one.
    const ComputerReply later = runAsync(world.computerCalls->handle(GateWorld::call(run, u"list_apps"_qs)));
    EXPECT_FALSE(later.isError);
    EXPECT_EQ(world.events.size(), 1);
}

TEST_F(ComputerCallHandlerTest, ADenyRefusesTheWaitingCallAndEveryLaterOneOfTheRun)
{
    const auto run = world.startRun();
    StartedTask<ComputerReply> waiting(world.computerCalls->handle(GateWorld::call(run, u"list_apps"_qs)));
    world.computerGate->answer(run.chatID, false);
    const ComputerReply denied { ComputerCallHandler::denied.toString(), std::nullopt, true };
    EXPECT_EQ(waiting.result(), denied);
    // The refusal is kept too: this call gets the same reply at once, with nobody there to answer
    // a second question.
    EXPECT_EQ(runAsync(world.computerCalls->handle(GateWorld::call(run, u"list_apps"_qs))), denied);
    EXPECT_TRUE(world.driver.performed.isEmpty());
}

TEST_F(ComputerCallHandlerTest, StoppingTheRunWhileItsQuestionWaitsAnswersStoppedAndTakesTheQuestionAway)
{
    const auto run = world.startRun();
    StartedTask<ComputerReply> waiting(world.computerCalls->handle(GateWorld::call(run, u"list_apps"_qs)));
    // The question is never answered here. Closing the token is what resumes the call, and the
    // permission entry goes with it, so no question is left for a run that has ended.
    world.sessions.close(run.token);
    EXPECT_EQ(waiting.result(), ComputerReply::stopped());
    EXPECT_FALSE(world.work(run).computer);
}

TEST_F(ComputerCallHandlerTest, ActionsInFlightAnswerStoppedAndAreCancelledWhenTheRunsTokenCloses)
{
    const auto run = world.startRun();
    // Takes the gate out of the way, so that both calls go straight on to the driver.
    world.alwaysAllow = true;
    // A driver whose actions never finish by themselves.
    class StuckDriver final : public ComputerDriving {
    public:
        QList<OneShot<bool>> held;
        QList<CancelToken> cancels;
        QCoro::Task<QList<ComputerApp>> apps(bool) override { co_return QList<ComputerApp>(); }
        QCoro::Task<std::optional<ComputerState>> perform(ComputerAction, ComputerActor, CancelToken cancel) override
        {
            // The release and the token are stored before the coroutine suspends, so the test
            // holds both for each action in flight. Resolving the stored copy wakes the one
            // awaited here.
            OneShot<bool> release;
            held.append(release);
            cancels.append(cancel);
            co_await release;
            co_return std::nullopt;
        }
    };
    StuckDriver stuck;
    // A separate handler that shares the world's sessions and gate but has the stuck driver behind
    // it.
    ComputerCallHandler handler({ world.sessions, *world.computerGate, stuck });
    StartedTask<ComputerReply> one(handler.handle(GateWorld::call(run, u"scroll"_qs,
        { { u"app"_qs, u"Mail"_qs }, { u"direction"_qs, u"down"_qs } })));
    StartedTask<ComputerReply> two(handler.handle(GateWorld::call(run, u"open_app"_qs, { { u"app"_qs, u"Mail"_qs } })));
    ASSERT_FALSE(one.isDone());
    // Both calls are answered by this, although neither perform() has returned.
    handler.cancelCalls({ run.chatID, run.messageID });
    EXPECT_EQ(one.result(), ComputerReply::stopped());
    EXPECT_EQ(two.result(), ComputerReply::stopped());
    ASSERT_EQ(stuck.cancels.size(), 2);
    for (const CancelToken& cancel : stuck.cancels)
        EXPECT_TRUE(cancel.isCancelled()) << "the driver is told, so that a queued action never lands";
    // Lets the held coroutines run to their end while the driver and the handler still exist.
    for (OneShot<bool> release : stuck.held)
        release.resolve(true);
}

TEST_F(ComputerCallHandlerTest, AReadingIsAnsweredAsTheElementListWithItsScreenshot)
{
    const auto run = world.startRun();
    world.alwaysAllow = true;
    ComputerState reading;
    reading.app = QStringLiteral("Mail");
    reading.windowTitle = QStringLiteral("Inbox");
    reading.screenshot = QByteArray("jpeg");
    // Stands in for the driver's answer and checks on the way that the action is carried out in
    // the name of the run's chat.
    world.driver.respond = [&](const ComputerAction&, const ComputerActor& actor) -> std::optional<ComputerState> {
        EXPECT_EQ(actor, ComputerActor::wozzle(run.chatID));
        return reading;
    };
    const ComputerReply reply = runAsync(
        world.computerCalls->handle(GateWorld::call(run, u"get_app_state"_qs, { { u"app"_qs, u"Mail"_qs } })));
    EXPECT_FALSE(reply.isError);
    // The reply carries the picture as base64 text, so the bytes "jpeg" arrive as "anBlZw==".
    EXPECT_EQ(reply.image, QString::fromLatin1(QByteArray("jpeg").toBase64()));
    EXPECT_FALSE(world.work(run).computer) << "always allow records nothing";
}

TEST_F(ComputerCallHandlerTest, ARunThatIsNotWorkingNeverAsks)
{
    const auto run = world.startRun();
    // The work is marked done while the token stays open, so the call gets past the session check
    // and it is the gate that refuses it.
    world.store->updateWork(run.messageID, run.chatID, [](WozzleWork& work) { work.state = WozzleWork::State::Done; });
    const ComputerReply reply = runAsync(world.computerCalls->handle(GateWorld::call(run, u"list_apps"_qs)));
    EXPECT_EQ(reply.text, ComputerCallHandler::denied.toString());
    EXPECT_FALSE(world.work(run).computer);
    EXPECT_TRUE(world.events.isEmpty());
}

TEST_F(ComputerCallHandlerTest, SwitchingAlwaysAllowOnLetsTheWaitingCallsGo)
{
    const auto run = world.startRun();
    StartedTask<ComputerReply> waiting(world.computerCalls->handle(GateWorld::call(run, u"list_apps"_qs)));
    // The setting is changed first, so that it already reads as on when the gate is told and lets
    // the waiting call go.
    world.alwaysAllow = true;
    world.computerGate->alwaysAllowTurnedOn();
    EXPECT_FALSE(waiting.result().isError);
    // This call had already asked, so its question turns into a recorded permission; a call that
    // finds the setting on from the start leaves no record.
    EXPECT_EQ(world.work(run).computer, (ComputerPermission { PermissionState::Allowed, std::nullopt, 1 }));
}

TEST_F(ComputerCallHandlerTest, AnAnswerGoesToTheNewestOpenQuestionOfTheChat)
{
    const auto run = world.startRun();
    StartedTask<ComputerReply> waiting(world.computerCalls->handle(GateWorld::call(run, u"list_apps"_qs)));
    // Newer work in the same chat that has asked nothing. The answer has to pass over it and reach
    // the older work, whose question is open.
    const QUuid later = world.store->beginWork(run.chatID, QStringLiteral("later"), std::nullopt);
    world.computerGate->answer(run.chatID, true);
    EXPECT_TRUE(waiting.isDone());
    EXPECT_FALSE(world.store->work(later, run.chatID)->computer);
}

} // namespace
} // namespace velkin
