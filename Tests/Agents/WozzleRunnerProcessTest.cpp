/*
 * Runs the wozzle runner against real child processes, where the text of a message picks what the
 * scripted program does. Results arrive through the event loop, so each test sends, waits with
 * runUntil for a visible sign of progress or an end, and then checks states and texts. A program
 * told to wait goes on until a release file appears in its agent's folder, which lets a test
 * decide when each run ends.
 */
#include "FakeCodexProgram.h"
#include "RunStack.h"
#include "RunnerWorld.h"

#include "Core/Stores/FileChatArchive.h"
#include "Core/Computer/ElementList.h"
#include "Core/JSON/JSONText.h"
#include "Core/Wozzles/WozzleCopy.h"
#include "TestSupport/RunAsync.h"

#include <QFile>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using State = WozzleWork::State;
using namespace std::chrono_literals;

// The runner driving the scripted agent program as real child processes.
class WozzleRunnerProcessTest : public ::testing::Test {
protected:
    // The world keeps using the engine through a raw pointer, and the engine is given the home
    // path. Declaring home, engine and world in this order builds them in that order and destroys
    // them in reverse, so neither outlives what it relies on.
    WozzleRunnerProcessTest() : engine(FakeCodexProgram::engine(home.path())), world(engine.get()) { }

    QTemporaryDir home;
    std::unique_ptr<CodexEngine> engine;
    RunnerWorld world;

    std::optional<State> state(const QUuid& chatID) const
    {
        const auto work = world.latestWork(chatID);
        return work ? std::optional(work->state) : std::nullopt;
    }
    // A chat without any work counts as not finished, so waiting on it cannot succeed too early.
    bool finished(const QUuid& chatID) const
    {
        const auto now = state(chatID);
        return now && !WozzleWork::isUnfinished(*now);
    }
    void release(const QUuid& chatID)
    {
        QFile file(world.agentFolder(chatID) + QStringLiteral("/release"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
};

TEST_F(WozzleRunnerProcessTest, ThreeProgramsRunAtOnceAndTheFourthStartsWhenOneEnds)
{
    QList<QUuid> agents;
    for (const QString& name : { u"Ada"_qs, u"Bo"_qs, u"Cy"_qs, u"Di"_qs }) {
        agents.append(world.makeAgent(name));
        world.runner->send(QStringLiteral("wait"), {}, {}, agents.last());
    }
    // A progress line from the third agent shows that its program is really running, not just
    // started.
    ASSERT_TRUE(runUntil([&] { return world.latestWork(agents[2])->progress.size() == 1; }, 10s));
    EXPECT_EQ(world.runner->runningCount(), 3);
    EXPECT_EQ(state(agents[3]), State::Waiting);

    release(agents[1]);
    // The fourth agent is still waiting here. Its release file is in place before its program
    // starts, so that run can end without a further step once the second agent frees a slot.
    release(agents[3]);
    ASSERT_TRUE(runUntil([&] { return finished(agents[1]); }, 10s));
    EXPECT_EQ(state(agents[1]), State::Done);
    ASSERT_TRUE(runUntil([&] { return finished(agents[3]); }, 10s));
    EXPECT_EQ(world.lastText(agents[3]), QStringLiteral("Released."));

    release(agents[0]);
    release(agents[2]);
    ASSERT_TRUE(runUntil([&] { return finished(agents[0]) && finished(agents[2]); }, 10s));
    EXPECT_EQ(world.runner->runningCount(), 0);
}

TEST_F(WozzleRunnerProcessTest, StoppingEndsTheWholeProcessTreeThatShrugsOffInterrupts)
{
    const QUuid a = world.makeAgent(QStringLiteral("Ada"));
    world.runner->send(QStringLiteral("tree"), {}, {}, a);
    const QString record = world.agentFolder(a) + QStringLiteral("/tree.json");
    // The program writes its process ids to this file, so its presence shows that the tree is up
    // before the stop is sent.
    ASSERT_TRUE(runUntil([&] { return QFile::exists(record); }, 10s));
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QList<qint32> pids;
    const JSONValue tree = JSONText::read(file.readAll());
    for (const JSONValue& pid : *tree.member(u"pids")->array())
        pids.append(qint32(*pid.toInt()));
    ASSERT_EQ(pids.size(), 3);

    world.runner->stop(a);
    ASSERT_TRUE(runUntil([&] { return finished(a); }, 10s));
    EXPECT_EQ(world.lastText(a), WozzleCopy::stopped.toString());
    // The grandchild left the program's group: it is reached as a listed
    // descendant, after the kill stage.
    EXPECT_TRUE(runUntil(
        [&] { return std::none_of(pids.begin(), pids.end(), [](qint32 pid) { return FakeCodexProgram::isAlive(pid); }); },
        5s));
}

// One agent runs one job at a time, so the second message stays queued behind the first. Quitting
// has to mark both the running and the queued job.
TEST_F(WozzleRunnerProcessTest, QuittingMarksUnfinishedRunsStoppedAndTheyReadBackStopped)
{
    const QUuid a = world.makeAgent(QStringLiteral("Ada"));
    world.runner->send(QStringLiteral("wait"), {}, {}, a);
    world.runner->send(QStringLiteral("wait again"), {}, {}, a);
    ASSERT_TRUE(runUntil([&] { return world.works(a).first().progress.size() == 1; }, 10s));

    world.runner->quit();
    // Writes the marks to disk before the separate archive below loads them; without it the check
    // would depend on when the store saves by itself.
    world.store->saveNow();

    FileChatArchive archive(world.data.path());
    const QList<Chat> chats = archive.load();
    const auto chat = std::find_if(chats.begin(), chats.end(), [&](const Chat& each) { return each.id == a; });
    ASSERT_NE(chat, chats.end());
    QList<State> states;
    for (const ConversationMessage& message : chat->messages) {
        if (message.work) {
            states.append(message.work->state);
            EXPECT_EQ(message.text, WozzleCopy::stoppedAtQuit.toString());
        }
    }
    EXPECT_EQ(states, (QList<State> { State::Stopped, State::Stopped }));
}

// Three runs are alive side by side. Unreadable output does not end a run, which still completes
// with its reply, while a program that exits without a finished turn fails. The steady run must
// still be working after both.
TEST_F(WozzleRunnerProcessTest, GarbageAndAProgramThatExitsAtOnceLeaveTheOtherRunsAlone)
{
    const QUuid steady = world.makeAgent(QStringLiteral("Steady"));
    const QUuid noisy = world.makeAgent(QStringLiteral("Noisy"));
    const QUuid quitter = world.makeAgent(QStringLiteral("Quitter"));
    world.runner->send(QStringLiteral("wait"), {}, {}, steady);
    world.runner->send(QStringLiteral("garbage"), {}, {}, noisy);
    world.runner->send(QStringLiteral("exit"), {}, {}, quitter);

    ASSERT_TRUE(runUntil([&] { return finished(noisy) && finished(quitter); }, 10s));
    EXPECT_EQ(state(noisy), State::Done);
    EXPECT_EQ(world.lastText(noisy), QStringLiteral("Survived."));
    EXPECT_EQ(state(quitter), State::Failed);
    EXPECT_EQ(state(steady), State::Working);

    release(steady);
    ASSERT_TRUE(runUntil([&] { return finished(steady); }, 10s));
    EXPECT_EQ(state(steady), State::Done);
}

TEST(WozzleRunnerToolTest, TheProgramsComputerToolServerReachesTheDriverThroughTheRelay)
{
    // This test has no fixture, so it sets up the application object itself before anything needs
    // an event loop.
    ensureCoreApplication();
    RunStack stack(FakeCodexProgram::path(), QUrl(u"http://127.0.0.1:9"_qs));
    RunnerWorld& world = *stack.world;
    const QUuid a = world.makeAgent(QStringLiteral("Ada"));
    world.runner->send(QStringLiteral("computer"), {}, {}, a);
    ASSERT_TRUE(runUntil([&] { return world.latestWork(a) && !WozzleWork::isUnfinished(world.latestWork(a)->state); },
        20s));
    EXPECT_EQ(world.latestWork(a)->state, State::Done);
    // The reply equals the text made from the driver's own list of apps, so the answer went from
    // the driver back to the program and into the chat. The permission reads Allowed by then, and
    // the driver was asked for apps once.
    EXPECT_EQ(world.lastText(a), ElementList::appsText(stack.tools.driver.runningApps));
    EXPECT_EQ(world.latestWork(a)->computer->state, ComputerPermission::State::Allowed);
    EXPECT_EQ(stack.tools.driver.appRequests, QList<bool> { true });
}

} // namespace
} // namespace velkin
