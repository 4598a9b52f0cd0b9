#include "Core/Routines/RoutineRules.h"

#include "Core/Memory/MemoryRules.h"
#include "Core/Support/IsoDate.h"
#include "TestSupport/IsoTime.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

const QTimeZone newYork("America/New_York");
const Calendar newYorkCalendar(newYork);

QDateTime at(const QTimeZone& zone, int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), zone);
}

RoutineTime time(int hour, int minute)
{
    return *RoutineTime::make(hour, minute);
}

RoutineSchedule daily(int hour, int minute)
{
    return { RoutineSchedule::Daily { time(hour, minute) } };
}

RoutineSchedule days(RoutineWeekdaySet set, int hour, int minute)
{
    return { RoutineSchedule::Days { std::move(set), time(hour, minute) } };
}

RoutineSchedule every(int hours)
{
    return { RoutineSchedule::Every { hours } };
}

Routine scheduledRoutine(RoutineSchedule schedule = daily(8, 0))
{
    return Routine(QUuid::createUuid(), QUuid::createUuid(), QStringLiteral("key"), QStringLiteral("Inbox digest"),
        QStringLiteral("Sum up the inbox."), std::move(schedule), utc("2025-03-01T12:00:00Z"));
}

} // namespace

TEST(RoutineRulesTest, NextRunTimesOverCalendarsAndClockChanges)
{
    using Day = RoutineWeekday;
    const QTimeZone saoPaulo("America/Sao_Paulo");
    const QTimeZone lordHowe("Australia/Lord_Howe");
    const struct {
        const char* name;
        const QTimeZone& zone;
        RoutineSchedule schedule;
        QDateTime after;
        QDateTime expected;
    } cases[] = {
        { "a minute before the time", newYork, daily(8, 0), at(newYork, 2025, 3, 7, 7, 59), at(newYork, 2025, 3, 7, 8, 0) },
        { "at the time exactly", newYork, daily(8, 0), at(newYork, 2025, 3, 7, 8, 0), at(newYork, 2025, 3, 8, 8, 0) },
        { "skipped by the spring change: the moment the clocks jumped to", newYork, daily(2, 30),
            at(newYork, 2025, 3, 9, 0, 0), utc("2025-03-09T07:00:00Z") },
        { "repeated by the autumn change: the first occurrence", newYork, daily(1, 30), at(newYork, 2025, 11, 2, 0, 0),
            utc("2025-11-02T05:30:00Z") },
        { "after the first of two occurrences: the next day", newYork, daily(1, 30), utc("2025-11-02T05:30:00Z"),
            at(newYork, 2025, 11, 3, 1, 30) },
        { "a midnight skipped by the change", saoPaulo, daily(0, 30), utc("2018-11-04T01:00:00Z"),
            utc("2018-11-04T03:00:00Z") },
        { "a half-hour change repeats 1:30 to 2:00", lordHowe, daily(1, 45), at(lordHowe, 2025, 4, 6, 0, 0),
            utc("2025-04-05T14:45:00Z") },
        { "end of a month", newYork, daily(8, 0), at(newYork, 2025, 1, 31, 9, 0), at(newYork, 2025, 2, 1, 8, 0) },
        { "end of February", newYork, daily(8, 0), at(newYork, 2025, 2, 28, 9, 0), at(newYork, 2025, 3, 1, 8, 0) },
        { "leap day", newYork, daily(8, 0), at(newYork, 2024, 2, 28, 9, 0), at(newYork, 2024, 2, 29, 8, 0) },
        { "end of the year", newYork, daily(8, 0), at(newYork, 2025, 12, 31, 23, 0), at(newYork, 2026, 1, 1, 8, 0) },
        { "Monday and Wednesday, asked on a Wednesday after the time", newYork, days({ Day::Mon, Day::Wed }, 8, 0),
            at(newYork, 2025, 3, 12, 9, 0), at(newYork, 2025, 3, 17, 8, 0) },
        { "Monday and Wednesday, asked late on a Sunday", newYork, days({ Day::Mon, Day::Wed }, 8, 0),
            at(newYork, 2025, 3, 16, 23, 0), at(newYork, 2025, 3, 17, 8, 0) },
        { "Friday only, asked on the Friday after the time: a week on", newYork, days({ Day::Fri }, 8, 0),
            at(newYork, 2025, 3, 7, 8, 0), at(newYork, 2025, 3, 14, 8, 0) },
        { "weekend across a month end", newYork, days(RoutineWeekdays::weekend(), 10, 0), at(newYork, 2025, 5, 28, 12, 0),
            at(newYork, 2025, 5, 31, 10, 0) },
        { "every 3 hours across midnight", newYork, every(3), at(newYork, 2025, 3, 7, 22, 30),
            at(newYork, 2025, 3, 8, 1, 30) },
        { "every 24 hours across the spring change keeps absolute time", newYork, every(24),
            at(newYork, 2025, 3, 8, 12, 0), at(newYork, 2025, 3, 9, 13, 0) },
        { "a daily time past the last date a file holds stays on it", newYork, daily(8, 30),
            utc("9999-12-31T20:00:00Z"), utc("9999-12-31T23:59:59Z") },
        { "every 3 hours past the last date a file holds stays on it", newYork, every(3), utc("9999-12-31T23:00:00Z"),
            utc("9999-12-31T23:59:59Z") },
        { "a Monday past the last date a file holds stays on it", newYork, days({ Day::Mon }, 8, 0),
            utc("9999-12-31T20:00:00Z"), utc("9999-12-31T23:59:59Z") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoutineRules::next(c.schedule, c.after, Calendar(c.zone)).toUTC(), c.expected.toUTC())
            << c.name;
}

TEST(RoutineRulesTest, NextIsComputedInTheCalendarsZoneNotTheDatesZone)
{
    // The same instant asked in two zones gives each zone's 8:00.
    const QDateTime after = utc("2025-03-07T12:00:00Z");
    EXPECT_EQ(RoutineRules::next(daily(8, 0), after, Calendar(QTimeZone("Europe/London"))),
        utc("2025-03-08T08:00:00Z"));
    EXPECT_EQ(RoutineRules::next(daily(8, 0), after, newYorkCalendar), utc("2025-03-07T13:00:00Z"));
}

TEST(RoutineRulesTest, DueTest)
{
    const QDateTime now = utc("2025-03-07T12:00:00Z");
    Routine scheduledPast = scheduledRoutine();
    scheduledPast.nextRunAt = now;
    Routine scheduledFuture = scheduledRoutine();
    scheduledFuture.nextRunAt = now.addSecs(1);
    Routine pausedPast = RoutineRules::paused(scheduledPast, RoutinePause::User);
    pausedPast.nextRunAt = now.addSecs(-60);
    Routine soonWhilePaused = RoutineRules::paused(scheduledRoutine(), RoutinePause::Failures);
    soonWhilePaused.runsSoon = true;
    Routine soonButRunning = soonWhilePaused;
    soonButRunning.runningTaskID = QStringLiteral("task");
    Routine soonButHeld = soonWhilePaused;
    soonButHeld.holdUntil = now.addSecs(1);
    Routine soonHoldOver = soonWhilePaused;
    soonHoldOver.holdUntil = now;

    const struct {
        const char* name;
        Routine routine;
        bool isDue;
    } cases[] = {
        { "next run reached", scheduledPast, true },
        { "next run ahead", scheduledFuture, false },
        { "paused with an old next run", pausedPast, false },
        { "run soon, even paused", soonWhilePaused, true },
        { "run soon while running", soonButRunning, false },
        { "run soon before the hold ends", soonButHeld, false },
        { "run soon once the hold is over", soonHoldOver, true },
        { "never scheduled", scheduledRoutine(), false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoutineRules::isDue(c.routine, now), c.isDue) << c.name;
}

TEST(RoutineRulesTest, AComputerThatSleptThroughRunsRunsOnceAndMovesOnFromNow)
{
    Routine missed = scheduledRoutine(daily(8, 0));
    missed.nextRunAt = at(newYork, 2025, 3, 3, 8, 0);
    const QDateTime woke = at(newYork, 2025, 3, 6, 10, 0);
    ASSERT_TRUE(RoutineRules::isDue(missed, woke));

    const Routine running = RoutineRules::started(missed, QStringLiteral("task-1"), woke, newYorkCalendar);
    EXPECT_EQ(running.nextRunAt, at(newYork, 2025, 3, 7, 8, 0));
    EXPECT_EQ(running.lastRunAt, woke);
    EXPECT_FALSE(RoutineRules::isDue(running, woke));
    const Routine done = RoutineRules::finished(running, RoutineRules::Outcome::Done, woke.addSecs(600));
    EXPECT_FALSE(RoutineRules::isDue(done, woke.addSecs(600)));
    EXPECT_FALSE(done.runningTaskID);
}

TEST(RoutineRulesTest, AnEarlyRunKeepsItsScheduledTimeAndClearsTheWait)
{
    const QDateTime now = at(newYork, 2025, 3, 7, 7, 0);
    Routine early = scheduledRoutine(daily(8, 0));
    early.nextRunAt = at(newYork, 2025, 3, 7, 8, 0);
    early.runsSoon = true;
    early.waitingSince = now.addSecs(-60);
    early.waitingLineID = QUuid::createUuid();
    early.holdUntil = now.addSecs(-1);

    const Routine running = RoutineRules::started(early, QStringLiteral("task-2"), now, newYorkCalendar);
    EXPECT_EQ(running.nextRunAt, early.nextRunAt);
    EXPECT_FALSE(running.runsSoon);
    EXPECT_EQ(running.runningTaskID, QStringLiteral("task-2"));
    EXPECT_FALSE(running.waitingSince || running.waitingLineID || running.holdUntil);
}

TEST(RoutineRulesTest, RunEndsMoveTheFailureCount)
{
    const QDateTime now = utc("2025-03-07T12:00:00Z");
    Routine running = scheduledRoutine();
    running.runningTaskID = QStringLiteral("task");
    running.failuresInARow = 1;

    Routine soon = running;
    soon.nextRunAt = now.addSecs(100);
    EXPECT_EQ(RoutineRules::finished(soon, RoutineRules::Outcome::Failed, now).nextRunAt, now.addSecs(100));
    Routine later = running;
    later.nextRunAt = now.addSecs(3600);
    const Routine retried = RoutineRules::finished(later, RoutineRules::Outcome::Failed, now);
    EXPECT_EQ(retried.nextRunAt, now.addSecs(300));
    EXPECT_EQ(retried.failuresInARow, 2);
    EXPECT_FALSE(retried.runningTaskID);

    const Routine third = RoutineRules::finished(retried, RoutineRules::Outcome::Failed, now);
    EXPECT_EQ(third.pause, RoutinePause::Failures);
    EXPECT_EQ(third.failuresInARow, 3);
    EXPECT_FALSE(third.nextRunAt);
    EXPECT_EQ(RoutineRules::status(third, QStringLiteral("Scout"), false, now, newYorkCalendar, false),
        QStringLiteral("Paused — after 3 failed runs in a row"));

    EXPECT_EQ(RoutineRules::finished(running, RoutineRules::Outcome::Done, now).failuresInARow, 0);
    EXPECT_EQ(RoutineRules::finished(running, RoutineRules::Outcome::Stopped, now).failuresInARow, 1);
    Routine pausedRun = RoutineRules::paused(running, RoutinePause::User);
    EXPECT_EQ(RoutineRules::finished(pausedRun, RoutineRules::Outcome::Failed, now).failuresInARow, 1);
    EXPECT_EQ(RoutineRules::finished(pausedRun, RoutineRules::Outcome::Done, now).failuresInARow, 1);
}

TEST(RoutineRulesTest, AnOfflineEndHoldsTheRoutineFiveMinutes)
{
    const QDateTime now = utc("2025-03-07T12:00:00Z");
    Routine running = scheduledRoutine();
    running.runningTaskID = QStringLiteral("task");
    running.failuresInARow = 2;
    const Routine held = RoutineRules::finished(running, RoutineRules::Outcome::Offline, now);
    EXPECT_TRUE(held.runsSoon);
    EXPECT_EQ(held.holdUntil, now.addSecs(300));
    EXPECT_EQ(held.failuresInARow, 2);
    EXPECT_FALSE(RoutineRules::isDue(held, now.addSecs(299)));
    EXPECT_TRUE(RoutineRules::isDue(held, now.addSecs(300)));
}

TEST(RoutineRulesTest, PauseAndResume)
{
    const QDateTime now = at(newYork, 2025, 3, 7, 9, 0);
    Routine active = scheduledRoutine(daily(8, 0));
    active.nextRunAt = now;
    active.runsSoon = true;
    active.waitingSince = now;
    active.waitingLineID = QUuid::createUuid();
    active.failuresInARow = 2;
    active.holdUntil = now;

    const Routine paused = RoutineRules::paused(active, RoutinePause::User);
    EXPECT_EQ(paused.pause, RoutinePause::User);
    EXPECT_FALSE(paused.nextRunAt || paused.waitingSince || paused.runsSoon);
    EXPECT_EQ(paused.failuresInARow, 2);
    EXPECT_EQ(paused.holdUntil, active.holdUntil);
    EXPECT_EQ(paused.waitingLineID, active.waitingLineID);
    EXPECT_FALSE(RoutineRules::scheduled(paused, now, newYorkCalendar).nextRunAt);

    const Routine resumed = RoutineRules::resumed(paused, now, newYorkCalendar);
    EXPECT_FALSE(resumed.pause);
    EXPECT_EQ(resumed.failuresInARow, 0);
    EXPECT_EQ(resumed.nextRunAt, at(newYork, 2025, 3, 8, 8, 0));
}

TEST(RoutineRulesTest, SchedulesInWords)
{
    using Day = RoutineWeekday;
    const struct {
        RoutineSchedule schedule;
        bool uses24Hour;
        QString text;
    } cases[] = {
        { every(1), false, QStringLiteral("Every hour") },
        { every(3), false, QStringLiteral("Every 3 hours") },
        { daily(19, 30), true, QStringLiteral("Every day at 19:30") },
        { daily(0, 15), false, QStringLiteral("Every day at 12:15 AM") },
        { days({ Day::Mon, Day::Tue, Day::Wed, Day::Thu, Day::Fri, Day::Sat, Day::Sun }, 9, 0), false,
            QStringLiteral("Every day at 9:00 AM") },
        { days(RoutineWeekdays::weekdays(), 9, 0), false, QStringLiteral("Every weekday at 9:00 AM") },
        { days(RoutineWeekdays::weekend(), 9, 0), false, QStringLiteral("Every weekend at 9:00 AM") },
        { days({ Day::Sun }, 9, 0), false, QStringLiteral("Every Sunday at 9:00 AM") },
        { days({ Day::Tue, Day::Thu }, 9, 0), false, QStringLiteral("Tue and Thu at 9:00 AM") },
        { days({ Day::Fri, Day::Mon, Day::Wed }, 9, 0), false, QStringLiteral("Mon, Wed and Fri at 9:00 AM") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoutineRules::describe(c.schedule, c.uses24Hour), c.text);

    EXPECT_EQ(RoutineRules::inSentence(u"Every day at 9:00 AM"), QStringLiteral("every day at 9:00 AM"));
    EXPECT_EQ(RoutineRules::inSentence(u"Mon and Thu at 9:00 AM"), QStringLiteral("Mon and Thu at 9:00 AM"));
}

TEST(RoutineRulesTest, ComingTimesInWords)
{
    const QDateTime now = at(newYork, 2025, 3, 4, 10, 0); // a Tuesday
    const struct {
        QDateTime date;
        QString text;
    } cases[] = {
        { now.addSecs(-10), QStringLiteral("in 1 minute") },
        { now.addSecs(30), QStringLiteral("in 1 minute") },
        { now.addSecs(61), QStringLiteral("in 2 minutes") },
        { now.addSecs(59 * 60 + 30), QStringLiteral("in 60 minutes") },
        { at(newYork, 2025, 3, 4, 19, 0), QStringLiteral("today at 7:00 PM") },
        { at(newYork, 2025, 3, 5, 8, 0), QStringLiteral("tomorrow at 8:00 AM") },
        { at(newYork, 2025, 3, 7, 8, 0), QStringLiteral("Fri at 8:00 AM") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoutineRules::when(c.date, now, newYorkCalendar, false), c.text) << c.date.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(RoutineRules::when(at(newYork, 2025, 3, 5, 8, 0), now, newYorkCalendar, true),
        QStringLiteral("tomorrow at 8:00"));
}

TEST(RoutineRulesTest, StatusTakesTheFirstRuleThatApplies)
{
    const QDateTime now = at(newYork, 2025, 3, 4, 10, 0);
    const QString name = QStringLiteral("Scout");
    Routine running = scheduledRoutine();
    running.runningTaskID = QStringLiteral("t");
    running.pause = RoutinePause::User;
    Routine byUser = RoutineRules::paused(scheduledRoutine(), RoutinePause::User);
    Routine archived = RoutineRules::paused(scheduledRoutine(), RoutinePause::Archived);
    Routine waiting = scheduledRoutine();
    waiting.waitingSince = now;
    waiting.nextRunAt = now;
    Routine due = scheduledRoutine();
    due.nextRunAt = now;
    Routine heldDue = due;
    heldDue.holdUntil = now.addSecs(60);
    heldDue.nextRunAt = at(newYork, 2025, 3, 4, 19, 0);
    Routine later = scheduledRoutine();
    later.nextRunAt = at(newYork, 2025, 3, 5, 8, 0);

    const struct {
        Routine routine;
        bool isBusy;
        QString text;
    } cases[] = {
        { running, false, QStringLiteral("Running now") },
        { byUser, false, QStringLiteral("Paused — by you") },
        { archived, false, QStringLiteral("Paused — when you archived Scout") },
        { waiting, true, QStringLiteral("Waiting for the internet") },
        { due, true, QStringLiteral("Waiting for Scout to finish") },
        { due, false, QStringLiteral("Starting soon") },
        { heldDue, false, QStringLiteral("Next: today at 7:00 PM") },
        { scheduledRoutine(), false, QString() },
        { later, false, QStringLiteral("Next: tomorrow at 8:00 AM") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoutineRules::status(c.routine, name, c.isBusy, now, newYorkCalendar, false), c.text);
}

TEST(RoutineRulesTest, AccountKeyIgnoresLetterCase)
{
    EXPECT_EQ(RoutineRules::accountKey(u"Ada@Example.com"), RoutineRules::accountKey(u"ada@example.com"));
    EXPECT_EQ(RoutineRules::accountKey(u"ABC"), QStringLiteral("e71fa2190541574b"));
    EXPECT_NE(RoutineRules::accountKey(u"ada@example.com"), RoutineRules::accountKey(u"bob@example.com"));
}

TEST(RoutineRulesTest, ClockStyleOfALocale)
{
    EXPECT_FALSE(RoutineRules::systemUses24Hour(QLocale(QLocale::English, QLocale::UnitedStates)));
    EXPECT_TRUE(RoutineRules::systemUses24Hour(QLocale(QLocale::German, QLocale::Germany)));
}
