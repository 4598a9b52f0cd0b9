/*
 * Drives the scheduler through virtual time and checks when routines start, what holds them back
 * and what the end of a run does to the stored routine. Some tests start the tick loop and advance
 * the clock; others set the time and call tick themselves, which keeps the moment of an attempt
 * exact. A run normally stays open, and its agent busy, until the test ends it through the runner.
 * Events such as sleep, a returning network or a new time zone are passed in by direct calls.
 */
#include "Agents/RoutineWorld.h"

#include "Core/Routines/RoutineCopy.h"

#include <gtest/gtest.h>

using namespace velkin;
using namespace std::chrono_literals;

namespace {

class RoutineSchedulerTest : public ::testing::Test {
protected:
    RoutineWorld m_world;
    const QUuid m_scout = m_world.chats.addWozzleChat(QStringLiteral("Scout"));
};

} // namespace

TEST_F(RoutineSchedulerTest, ADueRoutineRunsOnceAcrossTicksAndRestarts)
{
    const Routine made = m_world.create(m_scout, QStringLiteral("Inbox digest"), RoutineWorld::daily(8));
    m_world.scheduler->startTicking();
    m_world.clock.advance(59min);
    EXPECT_TRUE(m_world.runner.runs.isEmpty());

    m_world.clock.advance(1min);
    ASSERT_EQ(m_world.runner.runs.size(), 1);
    const auto& run = m_world.runner.runs.first();
    EXPECT_EQ(run.routineID, made.id);
    EXPECT_EQ(run.prompt, RoutineCopy::preface(QStringLiteral("Inbox digest")) + QStringLiteral("Do the task."));
    // The next time moves on when the run starts, not when it ends. The run is still open here,
    // and later ticks find nothing due.
    EXPECT_EQ(m_world.stored(made.id).nextRunAt, RoutineWorld::march(4, 8));
    EXPECT_EQ(m_world.stored(made.id).lastRunAt, RoutineWorld::march(3, 8));

    m_world.clock.advance(10min);
    m_world.runner.endLast(RoutineRunEnd::Done);
    m_world.clock.advance(10min);
    // Restarted at 8:20 and ticking until 10:20: the next time read back from the file is
    // tomorrow's, so the 8:00 run isn't repeated.
    m_world.restart();
    m_world.scheduler->startTicking();
    m_world.clock.advance(2h);
    EXPECT_EQ(m_world.runner.runs.size(), 1);

    // Quitting during the next day's run leaves no running task behind and
    // counts no failure; the day after, it runs again as scheduled.
    m_world.setNow(RoutineWorld::march(4, 8, 0));
    m_world.clock.advance(30s);
    ASSERT_EQ(m_world.runner.runs.size(), 2);
    m_world.restart();
    EXPECT_FALSE(m_world.stored(made.id).runningTaskID);
    EXPECT_EQ(m_world.stored(made.id).failuresInARow, 0);
    // The second restart made a new scheduler whose loop isn't started, so ticks are called by
    // hand from here. The interrupted run isn't tried again on the same day.
    m_world.scheduler->tick();
    EXPECT_EQ(m_world.runner.runs.size(), 2);
    m_world.setNow(RoutineWorld::march(5, 8, 0));
    m_world.scheduler->tick();
    EXPECT_EQ(m_world.runner.runs.size(), 3);
}

TEST_F(RoutineSchedulerTest, NothingStartsWhileAsleepOrSettlingAfterWaking)
{
    m_world.create(m_scout, QStringLiteral("Digest"), RoutineWorld::daily(8));
    m_world.setNow(RoutineWorld::march(3, 9));
    m_world.scheduler->willSleep();
    m_world.scheduler->tick();
    m_world.clock.advance(1h);
    m_world.scheduler->didWake();
    m_world.clock.advance(29s);
    // 29 seconds after waking is too early, 30 is enough. The run missed at 8:00 is then made up
    // for, at 10:00:30.
    m_world.scheduler->tick();
    EXPECT_TRUE(m_world.runner.runs.isEmpty());
    m_world.clock.advance(1s);
    m_world.scheduler->tick();
    EXPECT_EQ(m_world.runner.runs.size(), 1);
}

TEST_F(RoutineSchedulerTest, NothingStartsSignedOutOrDuringOnboarding)
{
    const Routine made = m_world.create(m_scout, QStringLiteral("Digest"), RoutineWorld::daily(8));
    m_world.setNow(RoutineWorld::march(3, 9));
    // Takes away one condition at a time while the routine stays due, so the ticks are held back
    // for different reasons.
    m_world.isPastOnboarding = false;
    m_world.scheduler->tick();
    m_world.isPastOnboarding = true;
    m_world.accountKey.reset();
    m_world.scheduler->tick();
    EXPECT_TRUE(m_world.scheduler->visibleRoutines(m_scout).isEmpty());

    // Another account sees and runs none of the first one's routines, which
    // stay as they were.
    m_world.accountKey = RoutineRules::accountKey(u"bob@example.com");
    m_world.scheduler->tick();
    EXPECT_TRUE(m_world.scheduler->visibleRoutines(m_scout).isEmpty());
    EXPECT_TRUE(m_world.runner.runs.isEmpty());
    // Compares the whole routine: ticks under another account must not move its 8:00 time on, or
    // its owner would lose the run.
    EXPECT_EQ(m_world.stored(made.id), made);

    // The address in capitals gives the same key, so the owner is recognized and the overdue
    // routine runs.
    m_world.accountKey = RoutineRules::accountKey(u"ADA@example.com");
    m_world.scheduler->tick();
    EXPECT_EQ(m_world.runner.runs.size(), 1);
}

TEST_F(RoutineSchedulerTest, OneRoutinePerAgentAtATime)
{
    // Both are due at 8:00 and were made at the same moment; the one added first goes first.
    const Routine first = m_world.create(m_scout, QStringLiteral("First"), RoutineWorld::daily(8));
    const Routine second = m_world.create(m_scout, QStringLiteral("Second"), RoutineWorld::daily(8));
    m_world.setNow(RoutineWorld::march(3, 8));
    m_world.scheduler->tick();
    ASSERT_EQ(m_world.runner.runs.size(), 1);
    EXPECT_EQ(m_world.runner.runs[0].routineID, first.id);
    EXPECT_EQ(m_world.scheduler->status(m_world.stored(second.id)), QStringLiteral("Waiting for Scout to finish"));

    m_world.scheduler->tick();
    EXPECT_EQ(m_world.runner.runs.size(), 1);
    // Ending the run starts the waiting routine at once, with no tick in between.
    m_world.runner.endLast(RoutineRunEnd::Done);
    ASSERT_EQ(m_world.runner.runs.size(), 2);
    EXPECT_EQ(m_world.runner.runs[1].routineID, second.id);
}

TEST_F(RoutineSchedulerTest, ArchivedOrPlainChatsStartNothingAndGetNoNotice)
{
    const QUuid plain = m_world.chats.addPlainChat();
    m_world.create(plain, QStringLiteral("Plain"), RoutineWorld::daily(8));
    const QUuid archived = m_world.chats.addWozzleChat(QStringLiteral("Old"));
    m_world.create(archived, QStringLiteral("Archived"), RoutineWorld::daily(8));
    // Set in the chat itself rather than through wozzleArchived, which would pause the routine. It
    // stays active and due, so the tick has to notice the archived chat.
    m_world.chats.edit(archived).archivedAt = m_world.clock.now();
    m_world.isOnline = false;
    m_world.setNow(RoutineWorld::march(3, 9));
    m_world.scheduler->tick();
    m_world.isOnline = true;
    m_world.scheduler->tick();
    EXPECT_TRUE(m_world.runner.runs.isEmpty());
    EXPECT_EQ(m_world.chats.lines(plain).size(), 1); // only the creation line
    EXPECT_EQ(m_world.chats.lines(archived).size(), 1);
}

TEST_F(RoutineSchedulerTest, OfflineAtATickGivesOneNoticeUntilTheRunStarts)
{
    const Routine made = m_world.create(m_scout, QStringLiteral("Digest"), RoutineWorld::daily(8));
    m_world.isOnline = false;
    m_world.scheduler->startTicking();
    // The loop passes 8:00 and goes on for an hour offline, and the later ticks must not repeat
    // the notice.
    m_world.setNow(RoutineWorld::march(3, 9));
    EXPECT_EQ(m_world.chats.lines(m_scout).count(RoutineCopy::waitingForInternet.toString()), 1);
    EXPECT_EQ(m_world.scheduler->status(m_world.stored(made.id)), QStringLiteral("Waiting for the internet"));

    m_world.isOnline = true;
    // Starts the waiting routine without a tick and takes the notice out of the chat, along with
    // both fields that track the wait.
    m_world.scheduler->networkCameBack();
    ASSERT_EQ(m_world.runner.runs.size(), 1);
    EXPECT_EQ(m_world.chats.lines(m_scout).count(RoutineCopy::waitingForInternet.toString()), 0);
    EXPECT_FALSE(m_world.stored(made.id).waitingSince || m_world.stored(made.id).waitingLineID);
}

TEST_F(RoutineSchedulerTest, ARunThatFailsOfflineIsHeldNotCounted)
{
    const Routine made = m_world.create(m_scout, QStringLiteral("Digest"), RoutineWorld::daily(8));
    m_world.setNow(RoutineWorld::march(3, 8));
    m_world.scheduler->tick();
    m_world.isOnline = false;
    // The connection is already down when the failure arrives, so the failure is put down to that:
    // the count stays at zero and the routine is held for 300 seconds, until 8:05.
    m_world.runner.endLast(RoutineRunEnd::Failed);

    const Routine held = m_world.stored(made.id);
    EXPECT_EQ(held.failuresInARow, 0);
    EXPECT_TRUE(held.runsSoon);
    EXPECT_EQ(held.holdUntil, RoutineWorld::march(3, 8).addSecs(300));
    EXPECT_EQ(m_world.chats.lines(m_scout).count(RoutineCopy::waitingForInternet.toString()), 1);

    // Back online before the hold ends: the hold is lifted and it runs.
    m_world.isOnline = true;
    m_world.clock.advance(1min);
    // 8:01 is within the hold, and a tick respects it even online. Lifting it early takes the call
    // below.
    m_world.scheduler->tick();
    EXPECT_EQ(m_world.runner.runs.size(), 1);
    m_world.scheduler->networkCameBack();
    EXPECT_EQ(m_world.runner.runs.size(), 2);
}

TEST_F(RoutineSchedulerTest, TheThirdFailureInARowPausesWithOneLine)
{
    const Routine made = m_world.create(m_scout, QStringLiteral("Digest"), RoutineWorld::daily(8));
    m_world.setNow(RoutineWorld::march(3, 8));
    m_world.runner.refuses = true;
    m_world.scheduler->startTicking();
    m_world.clock.advance(20min);

    const Routine paused = m_world.stored(made.id);
    EXPECT_EQ(paused.pause, RoutinePause::Failures);
    EXPECT_EQ(paused.failuresInARow, 3);
    // Fits attempts at 8:00:30, 8:05:30 and 8:10:30, as a failure sets the next try five minutes
    // later. After the third, the clock goes on to 8:20 without another.
    EXPECT_EQ(paused.lastRunAt, RoutineWorld::march(3, 8, 10).addSecs(30));
    EXPECT_EQ(m_world.chats.lines(m_scout).count(RoutineCopy::pausedAfterFailures(QStringLiteral("Digest"))), 1);

    // A routine paused for another reason gets no such line when a run on
    // demand fails.
    m_world.runner.refuses = false;
    m_world.scheduler->resume(made.id);
    m_world.scheduler->pause(made.id);
    m_world.scheduler->runNow(made.id);
    // The pause is the user's by now, so a failed run must neither replace the reason nor add a
    // second line.
    m_world.runner.endLast(RoutineRunEnd::Failed);
    EXPECT_EQ(m_world.stored(made.id).pause, RoutinePause::User);
    EXPECT_EQ(m_world.chats.lines(m_scout).count(RoutineCopy::pausedAfterFailures(QStringLiteral("Digest"))), 1);
}

TEST_F(RoutineSchedulerTest, RunEndsMoveTheCount)
{
    const Routine made = m_world.create(m_scout, QStringLiteral("Digest"), RoutineWorld::daily(8));
    m_world.setNow(RoutineWorld::march(3, 8));
    m_world.scheduler->tick();
    // After a failure the next try is five minutes later, at 8:05, instead of tomorrow at 8:00.
    m_world.runner.endLast(RoutineRunEnd::Failed);
    EXPECT_EQ(m_world.stored(made.id).failuresInARow, 1);
    EXPECT_EQ(m_world.stored(made.id).nextRunAt, RoutineWorld::march(3, 8, 5));

    m_world.clock.advance(5min);
    m_world.scheduler->tick();
    // A stopped run neither adds to the count nor clears it, and the routine returns to its daily
    // time.
    m_world.runner.endLast(RoutineRunEnd::Stopped);
    EXPECT_EQ(m_world.stored(made.id).failuresInARow, 1);
    EXPECT_EQ(m_world.stored(made.id).nextRunAt, RoutineWorld::march(4, 8));

    // An end reported before the runner has handed over the task id.
    m_world.runner.endsAtOnce = RoutineRunEnd::Done;
    // The end arrives while the run is still being started. The task id handed over afterwards
    // must not be kept as running, since no later end would clear it. Done also sets the count
    // back to zero.
    m_world.scheduler->runNow(made.id);
    EXPECT_FALSE(m_world.stored(made.id).runningTaskID);
    EXPECT_EQ(m_world.stored(made.id).failuresInARow, 0);

    // The end of a run whose routine is gone changes nothing.
    m_world.runner.endsAtOnce.reset();
    m_world.scheduler->runNow(made.id);
    m_world.scheduler->remove(made.id);
    m_world.runner.endLast(RoutineRunEnd::Failed);
    EXPECT_TRUE(m_world.store->routines().isEmpty());
}

TEST_F(RoutineSchedulerTest, ATimeZoneChangeMovesClockTimesOnly)
{
    const Routine daily = m_world.create(m_scout, QStringLiteral("Daily"), RoutineWorld::daily(8));
    const Routine hourly
        = m_world.create(m_scout, QStringLiteral("Hourly"), RoutineSchedule { RoutineSchedule::Every { 3 } });
    m_world.setNow(RoutineWorld::march(3, 7, 30));
    m_world.calendarZone = QTimeZone("Europe/London");
    m_world.scheduler->timeZoneChanged();

    // 7:30 in New York is 12:30 in London, so today's 8:00 there is gone and the next one is on
    // the 4th.
    EXPECT_EQ(m_world.stored(daily.id).nextRunAt, QDateTime(QDate(2025, 3, 4), QTime(8, 0), QTimeZone("Europe/London")));
    EXPECT_EQ(m_world.stored(hourly.id).nextRunAt, hourly.nextRunAt);

    // A routine already due keeps its time and runs at the next tick.
    m_world.setNow(RoutineWorld::march(3, 10, 30));
    // At 10:30 the three hours since 7:00 are up. Working the time out again would push the
    // overdue run away.
    m_world.scheduler->timeZoneChanged();
    EXPECT_EQ(m_world.stored(hourly.id).nextRunAt, hourly.nextRunAt);
    m_world.scheduler->tick();
    EXPECT_EQ(m_world.runner.runs.size(), 1);
}

TEST_F(RoutineSchedulerTest, ArchivingPausesAndDeletingRemovesEveryAccountsRoutines)
{
    const Routine active = m_world.create(m_scout, QStringLiteral("Active"), RoutineWorld::daily(8));
    const Routine byUser = m_world.create(m_scout, QStringLiteral("Mine"), RoutineWorld::daily(9));
    m_world.scheduler->pause(byUser.id);
    // The user's own pause keeps its reason; just the active routine is paused as archived, loses
    // its next time and gets the line.
    m_world.scheduler->wozzleArchived(m_scout);
    EXPECT_EQ(m_world.stored(active.id).pause, RoutinePause::Archived);
    EXPECT_FALSE(m_world.stored(active.id).nextRunAt);
    EXPECT_EQ(m_world.stored(byUser.id).pause, RoutinePause::User);
    EXPECT_EQ(m_world.chats.lines(m_scout).count(RoutineCopy::pausedLine(QStringLiteral("Active"))), 1);

    m_world.accountKey = RoutineRules::accountKey(u"bob@example.com");
    m_world.create(m_scout, QStringLiteral("Bob's"), RoutineWorld::daily(8));
    // Deleting the agent clears out the routines of both accounts, though one of them isn't signed
    // in.
    m_world.scheduler->wozzleDeleted(m_scout);
    EXPECT_TRUE(m_world.store->routines().isEmpty());
}
