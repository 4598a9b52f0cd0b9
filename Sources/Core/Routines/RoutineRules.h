#pragma once

#include "Core/Routines/Routine.h"
#include "Core/Routines/RoutineSchedule.h"
#include "Core/Support/Calendar.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <chrono>

// Everything about a routine's timing and state, as pure functions: limits,
// next run times, the due test, how a run's start and end move the record on,
// pausing and resuming, and the words for a schedule and a routine's state.
// The time, the calendar and the clock style are always given; a state change
// takes a routine and gives the changed copy for the caller to store.
namespace velkin::RoutineRules {

// Routines one agent chat may have.
inline constexpr int maximumPerWozzle = 5;
// Routines the signed-in account may have in all.
inline constexpr int maximumInAll = 20;
// Wait before a failed run, or one that ended offline, is tried again.
inline constexpr std::chrono::seconds retryDelay { 300 };
// Failed runs in a row that pause a routine.
inline constexpr int failuresToPause = 3;
// After the computer wakes, no routine starts for this long.
inline constexpr std::chrono::seconds wakeSettle { 30 };
// Interval of the scheduler's tick.
inline constexpr std::chrono::seconds tickSeconds { 30 };

// How one run ended, as the scheduler reads the runner's report.
enum class Outcome {
    Done,
    // Failed while the computer was online.
    Failed,
    // Reported unreachable, or failed while the computer was offline.
    Offline,
    Stopped,
};

// The key stored in `Routine::accountKey`: the fingerprint of the lower-cased
// address, so that any letter case gives the same key.
QString accountKey(QStringView email);

// Whether the locale writes times on the 24-hour clock.
bool systemUses24Hour(const QLocale& locale);

// The first run time strictly after `after`.
QDateTime next(const RoutineSchedule& schedule, const QDateTime& after, const Calendar& calendar);

// Whether a run should start now.
bool isDue(const Routine& routine, const QDateTime& now);

// `nextRunAt` set afresh: the next run time while active, absent while paused.
Routine scheduled(Routine routine, const QDateTime& now, const Calendar& calendar);
Routine started(Routine routine, const QString& taskID, const QDateTime& now, const Calendar& calendar);
Routine finished(Routine routine, Outcome outcome, const QDateTime& now);
Routine paused(Routine routine, RoutinePause reason);
Routine resumed(Routine routine, const QDateTime& now, const Calendar& calendar);

// "Every day at 8:00 AM", "Mon, Wed and Fri at 9:00 AM", "Every 3 hours".
QString describe(const RoutineSchedule& schedule, bool uses24Hour);
// "in 5 minutes", "today at 7:00 PM", "tomorrow at 8:00 AM", "Fri at 8:00 AM".
QString when(const QDateTime& date, const QDateTime& now, const Calendar& calendar, bool uses24Hour);
// The routine's state for people: "Running now", "Paused — by you", "Next: …".
QString status(const Routine& routine, const QString& wozzleName, bool isBusy, const QDateTime& now,
    const Calendar& calendar, bool uses24Hour);
// A description fit for the middle of a sentence: a leading "Every" becomes "every".
QString inSentence(QStringView description);

} // namespace velkin::RoutineRules
