/*
 * Drives the app call handler and its approval gate through GateWorld, whose server records finds
 * and runs and answers with the outcome or failure a test has set. StartedTask lets a call run up
 * to the gate's question and wait there, so a test can change the server or give the answer before
 * it reads the result. The handler tests share the fixture's run; the gate tests build their own
 * world and ask the gate directly.
 */
#include "GateWorld.h"

#include "Core/Contracts/AgentServerError.h"
#include "Core/Integrations/AppActionCopy.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/StartedTask.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using Permission = AppActionPermission::State;

const JSONValue::Object sendArguments { { u"action"_qs, u"GMAIL_SEND"_qs },
    { u"arguments"_qs, JSONValue::object({ { u"to"_qs, u"bo@example.com"_qs } }) } };

AppActionOutcome needsApproval()
{
    return { AppActionOutcome::NeedsApproval { { u"gmail"_qs, u"Send Email"_qs, {} } } };
}

ComputerReply errorReply(QStringView text)
{
    return ComputerReply::error(text.toString());
}

class AppCallHandlerTest : public ::testing::Test {
protected:
    GateWorld world;
    // Has to stay below world: members are initialised in order of declaration, and the run is
    // made from it.
    GateWorld::Run run = world.startRun();

    StartedTask<ComputerReply> runAction()
    {
        return StartedTask<ComputerReply>(
            world.appCalls->handle(GateWorld::call(run, u"apps.run_app_action"_qs, sendArguments)));
    }
};

TEST_F(AppCallHandlerTest, ACallOfAStoppedRunReachesNeitherTheServerNorTheGate)
{
    world.sessions.close(run.token);
    EXPECT_EQ(runAction().result(), ComputerReply::stopped());
    EXPECT_TRUE(world.server.runs.isEmpty());
}

TEST_F(AppCallHandlerTest, AFindSearchesTheNamedAppsSlugOrEveryAppAndAnEmptyListIsNoError)
{
    const ComputerReply some = runAsync(world.appCalls->handle(GateWorld::call(
        run, u"apps.find_app_actions"_qs, { { u"query"_qs, u"send mail"_qs }, { u"app"_qs, u"Gmail"_qs } })));
    const ComputerReply all = runAsync(
        world.appCalls->handle(GateWorld::call(run, u"apps.find_app_actions"_qs, { { u"query"_qs, u"notes"_qs } })));
    ASSERT_EQ(world.server.finds.size(), 2);
    // The call said "Gmail", and the server gets the slug "gmail"; the second call named no app,
    // so its search carries none.
    EXPECT_EQ(world.server.finds[0].app, u"gmail"_qs);
    EXPECT_EQ(world.server.finds[1].app, std::nullopt);
    EXPECT_EQ(all, (ComputerReply { AppActionCopy::noActions.toString(), std::nullopt, false }));
    EXPECT_FALSE(some.isError);
}

TEST_F(AppCallHandlerTest, ABadCallOrAFailingServerIsAnsweredWithItsText)
{
    // Without a query the call fails before the server is asked, so no find is recorded.
    const ComputerReply noQuery
        = runAsync(world.appCalls->handle(GateWorld::call(run, u"apps.find_app_actions"_qs)));
    EXPECT_TRUE(noQuery.isError);
    EXPECT_TRUE(world.server.finds.isEmpty());

    world.server.failure = std::make_exception_ptr(AgentServerError(AgentServerError::SignedOut {}));
    EXPECT_EQ(runAction().result(), errorReply(AppActionCopy::signedOut));
    world.server.failure = std::make_exception_ptr(AgentServerError(AgentServerError::Unreachable {}));
    EXPECT_EQ(runAction().result(), errorReply(AppActionCopy::unreachable));
}

TEST_F(AppCallHandlerTest, AnActionThatRunsAtOnceAsksNobody)
{
    world.server.outcome = { AppActionOutcome::Result { true, u"Sent."_qs } };
    EXPECT_EQ(runAction().result(), (ComputerReply { u"Sent."_qs, std::nullopt, false }));
    EXPECT_TRUE(world.work(run).appActions.isEmpty());
}

TEST_F(AppCallHandlerTest, AnAllowedActionRunsAgainApprovedWithTheSameArguments)
{
    world.server.outcome = needsApproval();
    auto call = runAction();
    // The call is now suspended at the gate, with its question shown in the run's work and one
    // event raised.
    ASSERT_FALSE(call.isDone());
    EXPECT_EQ(world.work(run).askingAppAction()->app, u"Gmail"_qs);
    EXPECT_EQ(world.events, QList<WozzleEvent> { WozzleEvent::needsYou(run.chatID) });

    // Changed while the question is open, so that the run started by the yes gets a result instead
    // of a second question.
    world.server.outcome = { AppActionOutcome::Result { true, u"Sent."_qs } };
    world.appGate->answer(run.chatID, true);

    EXPECT_EQ(call.result().text, u"Sent."_qs);
    // The first run drew the question and the second carries the approval; equal arguments show
    // that what was approved is what ran.
    ASSERT_EQ(world.server.runs.size(), 2);
    EXPECT_FALSE(world.server.runs[0].approved);
    EXPECT_TRUE(world.server.runs[1].approved);
    EXPECT_EQ(world.server.runs[1].arguments, world.server.runs[0].arguments);
    EXPECT_EQ(world.work(run).appActions.last().state, Permission::Allowed);
    EXPECT_EQ(world.work(run).appActions.last().lineIndex, 1);
}

TEST_F(AppCallHandlerTest, ADeniedActionIsNeverRun)
{
    world.server.outcome = needsApproval();
    auto call = runAction();
    world.appGate->answer(run.chatID, false);
    EXPECT_EQ(call.result(), errorReply(AppActionCopy::denied));
    // The one run is the unapproved attempt that raised the question.
    EXPECT_EQ(world.server.runs.size(), 1);
}

TEST_F(AppCallHandlerTest, ARunStoppedWhileItsQuestionWaitsAnswersStoppedAndNeverActs)
{
    world.server.outcome = needsApproval();
    auto call = runAction();
    // Closing the session settles the waiting question by itself: answer() is never called here,
    // yet the call finishes.
    world.sessions.close(run.token);
    EXPECT_EQ(call.result(), ComputerReply::stopped());
    EXPECT_EQ(world.server.runs.size(), 1);
    EXPECT_FALSE(world.work(run).askingAppAction());
}

TEST_F(AppCallHandlerTest, AFailureAfterTheYesSaysNotToRunItAgain)
{
    world.server.outcome = needsApproval();
    auto call = runAction();
    // Set after the first run has drawn its question, so it strikes the approved one. The action
    // may have happened by then, hence a different text from the plain unreachable one.
    world.server.failure = std::make_exception_ptr(AgentServerError(AgentServerError::Unreachable {}));
    world.appGate->answer(run.chatID, true);
    EXPECT_EQ(call.result(), errorReply(AppActionCopy::unknownAfterApproval));
}

TEST(AppActionGateTest, RequestsOfARunAreAskedOneAtATimeAndAnsweredInArrivalOrder)
{
    GateWorld world;
    const auto run = world.startRun();
    const auto other = world.startRun(u"Bo"_qs);
    const AppActionPermission first { Permission::Asking, u"Gmail"_qs, u"Send Email"_qs, {}, std::nullopt };
    const AppActionPermission second { Permission::Asking, u"Slack"_qs, u"Post"_qs, {}, std::nullopt };
    StartedTask<bool> one(world.appGate->ask(run.chatID, run.messageID, first));
    StartedTask<bool> two(world.appGate->ask(run.chatID, run.messageID, second));
    StartedTask<bool> elsewhere(world.appGate->ask(other.chatID, other.messageID, first));
    EXPECT_EQ(world.work(run).appActions, QList<AppActionPermission> { first });
    // Three requests but two events: the first of each run is shown at once, while the second
    // waits behind the first and is not yet in the work.
    EXPECT_EQ(world.events.size(), 2);

    world.appGate->answer(run.chatID, false);
    EXPECT_FALSE(one.result());
    EXPECT_FALSE(two.isDone());
    EXPECT_EQ(world.work(run).askingAppAction(), second);
    // Answering the first brings up the second, which raises the third event.
    EXPECT_EQ(world.events.size(), 3);

    world.appGate->answer(run.chatID, true);
    EXPECT_TRUE(two.result());
    // Answers go by chat, so the yes in one chat leaves the question in the other open.
    EXPECT_FALSE(elsewhere.isDone());

    // Releasing a message settles its open question as a no and clears it from the work.
    world.appGate->release(other.messageID);
    EXPECT_FALSE(elsewhere.result());
    EXPECT_FALSE(world.work(other).askingAppAction());
}

TEST(AppActionGateTest, ARunThatIsNotWorkingGetsNoAtOnce)
{
    GateWorld world;
    const auto run = world.startRun();
    world.store->updateWork(run.messageID, run.chatID, [](WozzleWork& work) { work.state = WozzleWork::State::Done; });
    StartedTask<bool> asked(world.appGate->ask(run.chatID, run.messageID, {}));
    // Nobody answers here: a run already done gets its no without a question or an event.
    EXPECT_FALSE(asked.result());
    EXPECT_TRUE(world.events.isEmpty());
}

} // namespace
} // namespace velkin
