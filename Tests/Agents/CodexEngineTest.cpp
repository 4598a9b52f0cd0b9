/*
 * Starts real child processes through CodexEngine and checks what they receive, how they end and
 * what a stop reaches; ProcessTree is then tested by itself. The fake program takes its behaviour
 * from the prompt and leaves files in the run's folder. Those files carry results back to the test
 * and also show that the child is up, so the stop tests wait for them before they call stop().
 */
#include "FakeCodexProgram.h"

#include "Agents/ProcessTree.h"
#include "Core/Contracts/WozzleEngineError.h"
#include "Core/JSON/JSONText.h"
#include "TestSupport/RunAsync.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <unistd.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// Collects events until the stream ends. The pointer is taken by value so that the coroutine
// itself keeps the run alive while it is suspended.
QCoro::Task<QList<CodexEvent>> readAll(std::shared_ptr<WozzleRunning> run)
{
    QList<CodexEvent> events;
    QCORO_FOREACH(const CodexEvent& event, run->events())
    {
        events.append(event);
    }
    co_return events;
}

// The application object must exist before a process is made.
class CodexEngineTest : public ::testing::Test {
protected:
    CodexEngineTest() { ensureCoreApplication(); }
};

// Varies the folder and the prompt and fixes the rest; "run-token" is the value the environment
// test looks for in the child.
WozzleRunRequest request(const QString& folder, const QString& prompt)
{
    return { folder, u"model"_qs, u"task-1"_qs, prompt, {}, std::nullopt, u"run-token"_qs };
}

TEST_F(CodexEngineTest, TheProgramRunsInTheFolderWithTheRequestsArgumentsAndOnlyItsOwnEnvironment)
{
    QTemporaryDir home;
    QTemporaryDir folder;
    const auto engine = FakeCodexProgram::engine(home.path(), u"/data/computer.sock"_qs);
    // Set in this process just before the start, where a child that inherited the environment
    // would pick it up, and removed again once start() has finished so that later tests do not see
    // it.
    qputenv("VELKIN_TEST_SECRET", "leak");
    const auto run = runAsync(engine->start(request(folder.path(), u"complete"_qs)), 10s);
    qunsetenv("VELKIN_TEST_SECRET");
    const QList<CodexEvent> events = runAsync(readAll(run), 10s);
    EXPECT_EQ(runAsync(run->exitStatus(), 10s), 0);
    ASSERT_FALSE(events.isEmpty());
    EXPECT_TRUE(std::holds_alternative<CodexEvent::TurnCompleted>(events.last().value));

    QFile record(folder.path() + u"/.fake-codex-args"_qs);
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    const JSONValue seen = JSONText::read(record.readLine());
    const JSONValue& environment = *seen.member(u"env");
    EXPECT_EQ(environment.member(u"TESSARY_COMPUTER_TOKEN")->string(), u"run-token"_qs);
    EXPECT_EQ(environment.member(u"TESSARY_AGENT_TOKEN")->string(), u"agent-token"_qs);
    EXPECT_EQ(environment.member(u"CODEX_HOME")->string(), home.path());
    EXPECT_EQ(environment.member(u"VELKIN_TEST_SECRET"), nullptr);
    // By convention a lone dash as the argument means standard input, which is where the prompt is
    // written.
    EXPECT_EQ(seen.member(u"args")->array()->back().string(), u"-"_qs);
}

TEST_F(CodexEngineTest, SignedOutNothingStarts)
{
    QTemporaryDir folder;
    // The program's path is the working one and the token callback returns nothing, so the missing
    // token is what stops the launch. The absent arguments file below then shows that the program
    // did not run.
    CodexEngine engine({ FakeCodexProgram::path(), folder.path(), {}, std::nullopt, [] { return std::nullopt; } });
    try {
        runAsync(engine.start(request(folder.path(), u"complete"_qs)));
        FAIL() << "started while signed out";
    } catch (const WozzleEngineError& error) {
        EXPECT_EQ(error.reason(), WozzleEngineError::Reason(WozzleEngineError::LaunchFailed { u"signed out"_qs }));
    }
    EXPECT_FALSE(QFile::exists(folder.path() + u"/.fake-codex-args"_qs));
}

TEST_F(CodexEngineTest, AMissingProgramFailsToLaunch)
{
    QTemporaryDir folder;
    // A token is supplied here, so the failure comes from the path, and it is start() that throws
    // rather than the run ending later.
    CodexEngine engine({ folder.path() + u"/nothing"_qs, folder.path(), {}, std::nullopt,
        [] { return std::optional<QString>(u"t"_qs); } });
    EXPECT_THROW(runAsync(engine.start(request(folder.path(), u"complete"_qs))), WozzleEngineError);
}

TEST_F(CodexEngineTest, AProgramThatIgnoresInterruptsIsKilledAtTheLastStage)
{
    QTemporaryDir home;
    QTemporaryDir folder;
    const auto engine = FakeCodexProgram::engine(home.path());
    const auto run = runAsync(engine->start(request(folder.path(), u"tree"_qs)), 10s);
    // A stop sent before the program is up might end it on an early signal, and the status below
    // would then differ.
    ASSERT_TRUE(runUntil([&] { return QFile::exists(folder.path() + u"/tree.json"_qs); }, 10s));
    run->stop();
    const qint32 status = runAsync(run->exitStatus(), 10s);
    // A death by signal is reported the way shells do it, as 128 plus the signal number: SIGKILL
    // is 9, which gives 137.
    EXPECT_EQ(status, 128 + 9);
}

// The program ends on the first interrupt, leaving behind a process that a
// shell started in the background: only the group still reaches it. Stop
// pressed again and again changes nothing.
TEST_F(CodexEngineTest, AStopReachesWhatTheProgramLeftInItsGroupAfterItExited)
{
    QTemporaryDir home;
    QTemporaryDir folder;
    const auto engine = FakeCodexProgram::engine(home.path());
    const auto run = runAsync(engine->start(request(folder.path(), u"background"_qs)), 10s);
    const QString record = folder.path() + u"/background.json"_qs;
    ASSERT_TRUE(runUntil([&] { return QFile::exists(record); }, 10s));
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto group = qint32(*JSONText::read(file.readAll()).member(u"group")->toInt());
    // Shows that the group has a second member besides the program before the stop; without it, an
    // empty group at the end would prove nothing.
    ASSERT_EQ(FakeCodexProgram::groupMembers(group).size(), 2);

    for (int press = 0; press < 10; ++press)
        run->stop();
    EXPECT_NE(runAsync(run->exitStatus(), 10s), 128 + 9) << "it ended on the interrupt";
    EXPECT_TRUE(runUntil([&] { return FakeCodexProgram::groupMembers(group).isEmpty(); }, 5s));
    // Cleans up if the checks above failed. A negative id addresses a whole group, so the guard
    // matters: 0 would mean this process's own group, and -1 every process the user may signal.
    if (group > 1 && group != ::getpgrp())
        ::kill(-group, SIGKILL);
}

// A prompt larger than a pipe holds, to a program that never reads it: the
// write fails inside the run, and this process lives on without a SIGPIPE.
TEST_F(CodexEngineTest, AProgramThatExitsWithoutReadingItsPromptEndsOnlyItsRun)
{
    QTemporaryDir folder;
    CodexEngine engine({ u"/bin/true"_qs, folder.path(), {}, std::nullopt,
        [] { return std::optional<QString>(u"t"_qs); } });
    // 4 * 1024 * 1024 is 4,194,304 characters, far above the 64 KiB a Linux pipe holds by default,
    // so the write cannot finish unless somebody reads.
    const QString prompt(4 * 1024 * 1024, u'x');
    const auto run = runAsync(engine.start(request(folder.path(), prompt)), 10s);
    runAsync(readAll(run), 10s);
    EXPECT_EQ(runAsync(run->exitStatus(), 10s), 0);
}

TEST(ProcessTreeTest, TheWalkListsEachDescendantOnceAndStopsGrowingAtItsLimit)
{
    // From 10 the walk takes 11 and 12 and drops 1 and the root itself; 11 then adds 13, as 12 is
    // already listed; and 13's child 0 is dropped.
    const QHash<qint32, QList<qint32>> small { { 10, { 11, 12, 1, 10 } }, { 11, { 12, 13 } }, { 13, { 0 } } };
    EXPECT_EQ(ProcessTree::walk(10, [&](qint32 pid) { return small.value(pid); }), (QList<qint32> { 11, 12, 13 }));

    // Every process has 300 children of its own: only 256 of each are taken,
    // and no process is expanded once 512 are listed.
    qint32 next = 1000;
    const auto wide = [&next](qint32) {
        QList<qint32> children;
        for (int index = 0; index < 300; ++index)
            children.append(next++);
        return children;
    };
    // The root supplies 256 and its first child another 256; that makes 512, so the second child
    // is not expanded.
    EXPECT_EQ(ProcessTree::walk(2, wide).size(), 2 * ProcessTree::childrenLimit);
}

TEST(ProcessTreeTest, AListedProcessThatIsNoLongerTheSameIsNotSignalled)
{
    // SIGTERM would end the test program itself, so reaching the last line is the proof that a
    // start time off by one kept the signal back.
    const qint32 self = qint32(QCoreApplication::applicationPid());
    const auto started = ProcessTree::startTime(self);
    ASSERT_TRUE(started);
    // The same id with another start time: a process that replaced ours.
    ProcessTree::signal({ { self, *started + 1 } }, SIGTERM);
    SUCCEED() << "still here";
}

} // namespace
} // namespace velkin
