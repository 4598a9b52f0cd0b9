/*
 * Checks the runner's queueing, stopping, retrying and refusals with a fake engine and virtual
 * time. Each start adds a request to the fake engine, and a successful one also a run, whose event
 * stream and exit code the test supplies. The runner reacts within those calls, so expectations
 * follow directly without waiting. The world shared by each test also collects the runner's events
 * and routine ends, and its server, engine and sign-in state can be set to fail.
 */
#include "RunnerWorld.h"

#include "Core/Contracts/AgentServerError.h"
#include "Core/Contracts/WozzleEngineError.h"
#include "Core/Wozzles/WozzleCopy.h"
#include "Core/Wozzles/WozzleInstructions.h"
#include "TestSupport/RunAsync.h"

#include <QFile>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using State = WozzleWork::State;

// Wraps one of the event alternatives in a CodexEvent, so tests can push them without spelling out
// the conversion.
template<typename Value>
CodexEvent event(Value value)
{
    return CodexEvent { std::move(value) };
}

// The program reports a finished turn with `message` and ends.
void complete(FakeWozzleRunning& run, const QString& message)
{
    // The exit comes last because it settles the run from what the stream delivered before it.
    run.stream.push(event(CodexEvent::TurnStarted {}));
    run.stream.push(event(CodexEvent::AgentMessage { message }));
    run.stream.push(event(CodexEvent::TurnCompleted {}));
    run.exit(0);
}

class WozzleRunnerTest : public ::testing::Test {
protected:
    RunnerWorld world;

    // The default text matters: several tests compare a request's prompt with it.
    void send(const QUuid& chatID, const QString& text = QStringLiteral("Do it"))
    {
        world.runner->send(text, {}, {}, chatID);
    }
    // Oldest first, so a finished job stands before the one queued after it.
    QList<State> states(const QUuid& chatID) const
    {
        QList<State> result;
        for (const WozzleWork& work : world.works(chatID))
            result.append(work.state);
        return result;
    }
};

// The fourth agent waits although it is idle, because the limit covers all agents together. Ending
// one run starts it within the same call, so the run count goes from 3 to 4 with no time passing.
TEST_F(WozzleRunnerTest, RunsAtMostThreeAtOnceAndStartsTheNextWhenOneEnds)
{
    QList<QUuid> agents;
    for (const QString& name : { u"Ada"_qs, u"Bo"_qs, u"Cy"_qs, u"Di"_qs })
        agents.append(world.makeAgent(name));
    for (const QUuid& agent : agents)
        send(agent);

    ASSERT_EQ(world.fakeEngine.runs.size(), 3);
    EXPECT_EQ(states(agents[3]), QList<State> { State::Waiting });
    EXPECT_EQ(world.runner->queuedCount(), 1);

    complete(*world.fakeEngine.runs[0], QStringLiteral("Done with it."));
    ASSERT_EQ(world.fakeEngine.runs.size(), 4);
    EXPECT_EQ(states(agents[0]), QList<State> { State::Done });
    EXPECT_EQ(states(agents[3]), QList<State> { State::Working });
}

TEST_F(WozzleRunnerTest, ABusyAgentsNextJobIsPassedOverByAnIdleAgentsAndStartsWhenItsRunEnds)
{
    const QUuid a = world.makeAgent(QStringLiteral("Ada"));
    const QUuid b = world.makeAgent(QStringLiteral("Bo"));
    const QUuid c = world.makeAgent(QStringLiteral("Cy"));
    send(a);
    send(c);
    send(a, QStringLiteral("Second for Ada"));
    send(b);

    ASSERT_EQ(world.fakeEngine.runs.size(), 3);
    // The third slot goes to Bo, who sent last, because Ada already has a run. A strict queue
    // would show Ada's second text here.
    EXPECT_EQ(world.fakeEngine.requests[2].prompt, QStringLiteral("Do it"));
    EXPECT_EQ(states(a), (QList<State> { State::Working, State::Waiting }));

    complete(*world.fakeEngine.runs[0], QStringLiteral("First done."));
    ASSERT_EQ(world.fakeEngine.runs.size(), 4);
    EXPECT_TRUE(world.fakeEngine.requests[3].prompt.startsWith(u"Second for Ada"));
    EXPECT_EQ(states(a), (QList<State> { State::Done, State::Working }));
}

TEST_F(WozzleRunnerTest, ABlankMessageChangesNothing)
{
    const QUuid a = world.makeAgent(QStringLiteral("Ada"));
    send(a, QStringLiteral(" \n\t "));
    EXPECT_TRUE(world.works(a).isEmpty());
    EXPECT_TRUE(world.fakeEngine.requests.isEmpty());
}

// The stored reply loses its FILE and NEXT lines, which become the work's files and next steps.
// The thread id is kept in the agent's profile, where the next run finds it for resuming.
TEST_F(WozzleRunnerTest, ACompletedRunShowsItsReplyFilesAndNextStepsAndRemembersItsThread)
{
    const QUuid a = world.makeAgent(QStringLiteral("Ada"));
    send(a);
    auto& run = *world.fakeEngine.runs[0];
    run.stream.push(event(CodexEvent::ThreadStarted { QStringLiteral("thread-1") }));
    // The named file has to exist in the agent's folder before the run ends, since names of
    // missing files are not delivered.
    QFile report(world.agentFolder(a) + QStringLiteral("/report.md"));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    report.close();
    complete(run, QStringLiteral("Wrote the report.\n[FILE: report.md]\n[NEXT: Read it]"));

    const auto work = world.latestWork(a);
    ASSERT_TRUE(work);
    EXPECT_EQ(work->state, State::Done);
    EXPECT_EQ(work->files, QList<WozzleFile> { WozzleFile(QStringLiteral("report.md")) });
    EXPECT_EQ(work->nextSteps, QStringList { QStringLiteral("Read it") });
    EXPECT_EQ(world.lastText(a), QStringLiteral("Wrote the report."));
    EXPECT_EQ(world.store->chat(a)->wozzle->codexThreadID, QStringLiteral("thread-1"));
    EXPECT_EQ(world.events,
        (QList<WozzleEvent> { WozzleEvent::started(a, WozzleRunOrigin::Typed), WozzleEvent::ended(a, State::Done) }));
}

// The reply is nothing but a next step, so no text is left once that line is taken out and the
// standard line stands in.
TEST_F(WozzleRunnerTest, ACompletedRunWithoutASummaryReadsDone)
{
    const QUuid a = world.makeAgent(QStringLiteral("Ada"));
    send(a);
    complete(*world.fakeEngine.runs[0], QStringLiteral("[NEXT: Rest]"));
    EXPECT_EQ(world.lastText(a), WozzleCopy::done.toString());
}

// One run is active and two jobs are queued. All three end as stopped by the user, each with its
// own event, and the freed slot must not start a queued job.
TEST_F(WozzleRunnerTest, StoppingAnAgentStopsItsQueuedJobsAndAsksItsRunToStop)
{
    const QUuid a = world.makeAgent(QStringLiteral("Ada"));
    send(a);
    send(a, QStringLiteral("Two"));
    send(a, QStringLiteral("Three"));
    world.events.clear();

    // The program takes its time to end; its computer token ends at once.
    world.fakeEngine.runs[0]->endsWhenStopped = false;
    world.runner->stop(a);
    EXPECT_TRUE(world.fakeEngine.runs[0]->stopped);
    ASSERT_TRUE(world.fakeEngine.requests[0].computerToken);
    // The session is gone before the program has exited, so a program slow to end cannot go on
    // using the computer.
    EXPECT_FALSE(world.sessions.session(*world.fakeEngine.requests[0].computerToken));
    // The non-zero exit code would otherwise mean failure; the earlier stop request decides that
    // it reads as Stopped.
    world.fakeEngine.runs[0]->exit(143);

    EXPECT_EQ(states(a), (QList<State> { State::Stopped, State::Stopped, State::Stopped }));
    for (const WozzleWork& work : world.works(a))
        EXPECT_TRUE(work.stoppedByUser);
    EXPECT_EQ(world.events.size(), 3);
    EXPECT_EQ(world.lastText(a), WozzleCopy::stopped.toString());
    EXPECT_EQ(world.fakeEngine.runs.size(), 1);
}

// Quitting differs from a stop by the user in three ways: the program is killed, the work is not
// marked as stopped by the user, and no event is sent. The running count is zero at once, without
// waiting for an exit.
TEST_F(WozzleRunnerTest, QuittingKillsTheProgramsAndMarksEveryUnfinishedRunWithoutAnEvent)
{
    const QUuid a = world.makeAgent(QStringLiteral("Ada"));
    send(a);
    send(a, QStringLiteral("Queued"));
    world.events.clear();

    world.runner->quit();

    EXPECT_TRUE(world.fakeEngine.runs[0]->killed);
    EXPECT_EQ(states(a), (QList<State> { State::Stopped, State::Stopped }));
    for (const WozzleWork& work : world.works(a))
        EXPECT_FALSE(work.stoppedByUser);
    EXPECT_EQ(world.lastText(a), WozzleCopy::stoppedAtQuit.toString());
    EXPECT_TRUE(world.events.isEmpty());
    EXPECT_EQ(world.runner->runningCount(), 0);
}

TEST_F(WozzleRunnerTest, ARunPastItsTimeLimitIsStoppedWithTheLimitLine)
{
    const QUuid a = world.makeAgent(QStringLiteral("Ada"));
    send(a);
    // Moving the virtual clock fires the limit without real waiting. No exit is supplied here; the
    // stop alone settles the run.
    world.clock.advance(std::chrono::minutes(30));

    EXPECT_TRUE(world.fakeEngine.runs[0]->stopped);
    const auto work = world.latestWork(a);
    EXPECT_EQ(work->state, State::Stopped);
    EXPECT_FALSE(work->stoppedByUser);
    EXPECT_EQ(world.lastText(a), WozzleCopy::stoppedAfterLimit.toString());
}

// A resumed run that ends before its turn starts is taken for a lost thread. The second try
// carries no thread id but the same computer token, and goes on in the same work, so its progress
// lines follow the first ones.
TEST_F(WozzleRunnerTest, ALostThreadIsTriedOnceMoreOnAFreshThreadKeepingTheFirstLines)
{
    const QUuid a = world.makeAgent(QStringLiteral("Ada"));
    world.store->updateWozzle(a, [](WozzleProfile& profile) { profile.codexThreadID = QStringLiteral("old"); });
    send(a);
    ASSERT_EQ(world.fakeEngine.requests[0].resumeThreadID, QStringLiteral("old"));
    auto& first = *world.fakeEngine.runs[0];
    first.stream.push(event(CodexEvent::CommandStarted { QStringLiteral("ls") }));
    const QStringList firstLines = world.latestWork(a)->progress;
    ASSERT_FALSE(firstLines.isEmpty());
    // A command was reported but no TurnStarted, which is what allows the second try.
    first.exit(1);

    ASSERT_EQ(world.fakeEngine.runs.size(), 2);
    EXPECT_EQ(world.fakeEngine.requests[1].resumeThreadID, std::nullopt);
    EXPECT_EQ(world.fakeEngine.requests[1].computerToken, world.fakeEngine.requests[0].computerToken);
    auto& second = *world.fakeEngine.runs[1];
    second.stream.push(event(CodexEvent::CommandStarted { QStringLiteral("pwd") }));
    EXPECT_EQ(world.latestWork(a)->progress.mid(0, firstLines.size()), firstLines);
    EXPECT_GT(world.latestWork(a)->progress.size(), firstLines.size());

    // The fresh thread fails too: no third try.
    second.exit(1);
    EXPECT_EQ(world.fakeEngine.runs.size(), 2);
    EXPECT_EQ(world.latestWork(a)->state, State::Failed);
    EXPECT_EQ(world.latestWork(a)->nextSteps, QStringList { WozzleCopy::tryAgain.toString() });
}

// Counterpart of the lost thread: once the turn has started, the thread was found, so the failure
// is the run's own and sending the prompt again could repeat work already done.
TEST_F(WozzleRunnerTest, AResumedThreadThatFailsAfterItsTurnStartedIsNotTriedAgain)
{
    const QUuid a = world.makeAgent(QStringLiteral("Ada"));
    world.store->updateWozzle(a, [](WozzleProfile& profile) { profile.codexThreadID = QStringLiteral("old"); });
    send(a);
    world.fakeEngine.runs[0]->stream.push(event(CodexEvent::TurnStarted {}));
    world.fakeEngine.runs[0]->exit(1);
    EXPECT_EQ(world.fakeEngine.runs.size(), 1);
    EXPECT_EQ(world.latestWork(a)->state, State::Failed);
}

TEST_F(WozzleRunnerTest, AResumedRunIsToldWhatChangedSinceItsLastRun)
{
    const QUuid a = world.makeAgent(QStringLiteral("Ada"));
    world.memory = QStringLiteral("Likes tea.");
    send(a);
    EXPECT_EQ(world.fakeEngine.requests[0].prompt, QStringLiteral("Do it")) << "a fresh thread gets no preface";
    // Without a thread id from this run, the next one would start fresh and get no preface, and
    // the checks below would have nothing to compare.
    world.fakeEngine.runs[0]->stream.push(event(CodexEvent::ThreadStarted { QStringLiteral("t") }));
    complete(*world.fakeEngine.runs[0], QStringLiteral("Ok."));

    send(a, QStringLiteral("Again"));
    EXPECT_EQ(world.fakeEngine.requests[1].prompt, QStringLiteral("Again")) << "nothing changed";
    complete(*world.fakeEngine.runs[1], QStringLiteral("Ok."));

    // Clearing the memory is a change too, so the third prompt starts with the preface for an
    // empty memory, followed by the text.
    world.memory.clear();
    send(a, QStringLiteral("Third"));
    EXPECT_EQ(world.fakeEngine.requests[2].prompt, WozzleInstructions::memoryChangedPreface(QString()) + u"Third"_qs);
}

// The token is issued before the launch, as the recorded request shows, so a failed launch has to
// close its session as well.
TEST_F(WozzleRunnerTest, AProgramThatDoesNotStartFailsTheRunAndClosesItsToken)
{
    const QUuid a = world.makeAgent(QStringLiteral("Ada"));
    world.fakeEngine.failure
        = std::make_exception_ptr(WozzleEngineError(WozzleEngineError::LaunchFailed { QStringLiteral("no") }));
    send(a);
    EXPECT_EQ(world.latestWork(a)->state, State::Failed);
    EXPECT_EQ(world.lastText(a), WozzleCopy::failed.toString());
    ASSERT_TRUE(world.fakeEngine.requests[0].computerToken);
    EXPECT_FALSE(world.sessions.session(*world.fakeEngine.requests[0].computerToken));
}

// One case of the server turning down a run. Without a note the chat is expected to stay silent,
// and the end is compared for routines alone, as a typed message reports none.
struct Refusal {
    const char* name;
    AgentServerError::Reason reason;
    bool isRoutine;
    std::optional<QStringView> note;
    RoutineRunEnd end;

    // Found by GoogleTest through the argument's type, so a failing case prints its name instead
    // of raw bytes.
    friend void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }
};

// Combines the runner fixture with the parameter source, so the cases can use the same world and
// helpers.
class RunnerRefusalTest : public WozzleRunnerTest, public ::testing::WithParamInterface<Refusal> { };

TEST_P(RunnerRefusalTest, ARefusedRunLeavesNoRecordButItsNote)
{
    const Refusal& refusal = GetParam();
    const QUuid a = world.makeAgent(QStringLiteral("Ada"));
    world.server.failure = std::make_exception_ptr(AgentServerError(refusal.reason));
    // Counted just before the run, so that only lines added by the refusal are compared.
    const qsizetype before = world.store->chat(a)->messages.size();
    if (refusal.isRoutine)
        world.runner->runRoutine(a, QUuid::createUuid(), QStringLiteral("Radar"), QStringLiteral("Look around"));
    else
        send(a);

    EXPECT_TRUE(world.works(a).isEmpty());
    // A typed message leaves the user's own line, a routine does not. An unreachable server
    // therefore adds two messages for a typed send, 1 + 1, and none for a routine, 0 + 0.
    const qsizetype userLines = refusal.isRoutine ? 0 : 1;
    const qsizetype notes = refusal.note ? 1 : 0;
    EXPECT_EQ(world.store->chat(a)->messages.size(), before + userLines + notes);
    if (refusal.note) {
        EXPECT_EQ(world.lastText(a), refusal.note->toString());
    }
    EXPECT_TRUE(world.events.isEmpty());
    if (refusal.isRoutine) {
        ASSERT_EQ(world.routineEnds.size(), 1);
        EXPECT_EQ(world.routineEnds[0].second, refusal.end);
    }
}

// An unreachable server is noted for a typed message but passed over silently for a routine, which
// gets its own end value instead. A rejection does leave a note for a routine and ends it as
// Failed. The names become test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Reasons, RunnerRefusalTest,
    ::testing::Values(Refusal { "signedOut", AgentServerError::SignedOut {}, true, WozzleCopy::signIn,
                          RoutineRunEnd::Stopped },
        Refusal { "unreachableRoutine", AgentServerError::Unreachable {}, true, std::nullopt,
            RoutineRunEnd::Unreachable },
        Refusal { "unreachable", AgentServerError::Unreachable {}, false, WozzleCopy::unreachable,
            RoutineRunEnd::Unreachable },
        Refusal { "rejected", AgentServerError::Rejected { 500 }, true, WozzleCopy::unreachable,
            RoutineRunEnd::Failed }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WozzleRunnerTest, SignedOutOrWithoutAnEngineNothingIsQueuedButANote)
{
    const QUuid a = world.makeAgent(QStringLiteral("Ada"));
    world.signedIn = false;
    send(a);
    EXPECT_EQ(world.lastText(a), WozzleCopy::signIn.toString());
    // No value comes back when the routine was not taken on, so a caller can tell that nothing was
    // queued.
    EXPECT_EQ(world.runner->runRoutine(a, QUuid::createUuid(), QStringLiteral("R"), QStringLiteral("P")), std::nullopt);
    EXPECT_TRUE(world.works(a).isEmpty());
}

// A new agent needs an identity from the server first. When that fails, the note goes to the
// asking chat and the agent count stays at 1, the asking agent itself.
TEST_F(WozzleRunnerTest, AHandOffToANewAgentWhileTheServerIsUnreachableNotesItAndMakesNoAgent)
{
    const QUuid asking = world.makeAgent(QStringLiteral("Ada"));
    world.server.failure = std::make_exception_ptr(AgentServerError(AgentServerError::Unreachable {}));
    world.runner->handOff({ QStringLiteral("Plan a trip"), {}, {}, WozzleTarget { WozzleTarget::New {} }, asking, {} });
    EXPECT_EQ(world.lastText(asking), WozzleCopy::unreachable.toString());
    EXPECT_EQ(world.store->wozzles().size(), 1);
}

TEST_F(WozzleRunnerTest, AHandOffToANamedAgentQueuesTheQuestionThereAndRemovesTheExchange)
{
    const QUuid ada = world.makeAgent(QStringLiteral("Ada"));
    const QUuid from = world.makeAgent(QStringLiteral("Bo"));
    // Stands for the lines of the hand-off talk, whose ids are passed along to be removed.
    const QUuid exchange = *world.store->appendLine(QStringLiteral("hand-off"), from);
    // The target name has spaces and lower case on purpose: it must still match Ada rather than
    // lead to a new agent.
    world.runner->handOff({ QStringLiteral("Plan a trip"), {}, {}, WozzleTarget { WozzleTarget::Named { QStringLiteral(" ada ") } }, from,
        { exchange } });
    ASSERT_EQ(world.fakeEngine.requests.size(), 1);
    EXPECT_EQ(world.fakeEngine.requests[0].folder, world.agentFolder(ada));
    // The exchange is gone and nothing replaces it in the asking chat; the question lives in
    // Ada's.
    EXPECT_EQ(world.store->chat(from)->messages.size(), 0);
    EXPECT_EQ(world.events.first(), WozzleEvent::started(ada, WozzleRunOrigin::HandOff));
}

TEST_F(WozzleRunnerTest, MakingSeveralAgentsNotesWhatWasMadeAndWhatFailed)
{
    const QUuid from = world.makeAgent(QStringLiteral("Ada"));
    world.runner->createWozzles({ QStringLiteral("Cook"), QStringLiteral("Run") }, from);
    // Ada plus the two new agents.
    EXPECT_EQ(world.store->wozzles().size(), 3);
    EXPECT_EQ(world.lastText(from), WozzleCopy::made({ u"Cook"_qs, u"Run"_qs }, 0));
    EXPECT_EQ(world.server.identityRequests, (QStringList { u"Cook"_qs, u"Run"_qs }));

    world.server.failure = std::make_exception_ptr(AgentServerError(AgentServerError::Unreachable {}));
    world.runner->createWozzles({ QStringLiteral("Swim") }, from);
    // Nothing made and one failed, so the second argument counts the failures.
    EXPECT_EQ(world.lastText(from), WozzleCopy::made({}, 1));
}

TEST_F(WozzleRunnerTest, ARetryAfterARelaunchSendsTheLastQuestionWithoutItsAttachmentLines)
{
    const QUuid a = world.makeAgent(QStringLiteral("Ada"));
    // Written straight to the store, so the runner has no job of its own to repeat and must take
    // the question from the chat. The paperclip line only shows an attachment and must not reach
    // the prompt.
    world.store->appendWozzleUser(QStringLiteral("Sort these\n📎 photo.jpg"), a);
    world.runner->retry(a);
    ASSERT_EQ(world.fakeEngine.requests.size(), 1);
    EXPECT_EQ(world.fakeEngine.requests[0].prompt, QStringLiteral("Sort these"));
}

TEST_F(WozzleRunnerTest, AScreenshotAndAnAttachmentGoIntoTheFolderAndTheRequest)
{
    const QUuid a = world.makeAgent(QStringLiteral("Ada"));
    world.runner->send(QStringLiteral("Look"), { QByteArray("shot") }, { ImageAttachment { QUuid::createUuid(), QStringLiteral("Cat.png"), "jpeg", QSize(1, 1) } }, a);
    ASSERT_EQ(world.fakeEngine.requests.size(), 1);
    const WozzleRunRequest& request = world.fakeEngine.requests[0];
    const QString folder = world.agentFolder(a);
    // Screenshots come first, then attachments. The former go to the hidden inputs folder, the
    // latter beside the agent's own files, where the prompt refers to them by name.
    ASSERT_EQ(request.images.size(), 2);
    EXPECT_TRUE(request.images[0].startsWith(folder + u"/.velkin/inputs/"_qs));
    EXPECT_EQ(request.images[1], folder + u"/cat.jpg"_qs);
    EXPECT_TRUE(request.prompt.contains(u"cat.jpg"_qs));
}

} // namespace
} // namespace velkin
