#include "Core/Routines/RoutineRules.h"

#include "Core/Memory/MemoryRules.h"
#include "Core/Routines/WallClock.h"
#include "Core/Support/IsoDate.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace velkin {

namespace {

// Days searched for the next clock-time run: the day itself and eight more,
// enough for any weekday set whatever a clock change does to the first day.
constexpr int searchedDays = 9;
constexpr qint64 secondsPerDay = 86400;

// The weekday of a date, Monday first like RoutineWeekday.
RoutineWeekday weekdayOf(QDate day)
{
    return RoutineWeekday(day.dayOfWeek() - 1);
}

QDateTime nextClockTime(const RoutineTime& time, const RoutineWeekdaySet* days, const QDateTime& after,
    const Calendar& calendar)
{
    const QDate first = calendar.day(after);
    for (int offset = 0; offset < searchedDays; ++offset) {
        const QDate day = first.addDays(offset);
        if (!day.isValid())
            continue;
        if (days && !days->contains(weekdayOf(day)))
            continue;
        const auto candidate = WallClock::instant(day, QTime(time.hour(), time.minute()), calendar.timeZone());
        if (candidate && *candidate > after)
            return *candidate;
    }
    return after.addSecs(secondsPerDay);
}

RoutineTime scheduleTime(const RoutineSchedule& schedule)
{
    if (const auto* daily = std::get_if<RoutineSchedule::Daily>(&schedule.value))
        return daily->time;
    return std::get<RoutineSchedule::Days>(schedule.value).time;
}

QString joinedShortNames(const RoutineWeekdaySet& days)
{
    QStringList names;
    for (const RoutineWeekday day : days)
        names.append(shortName(day));
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

QString describeDays(const RoutineWeekdaySet& days, const QString& time)
{
    if (days.size() == RoutineWeekdays::allCases.size())
        return QStringLiteral("Every day at ") + time;
    if (days == RoutineWeekdays::weekdays())
        return QStringLiteral("Every weekday at ") + time;
    if (days == RoutineWeekdays::weekend())
        return QStringLiteral("Every weekend at ") + time;
    if (days.size() == 1)
        return QStringLiteral("Every ") + fullName(*days.begin()) + QStringLiteral(" at ") + time;
    return joinedShortNames(days) + QStringLiteral(" at ") + time;
}

bool isHeld(const Routine& routine, const QDateTime& now)
{
    return routine.holdUntil && *routine.holdUntil > now;
}

} // namespace

QString RoutineRules::accountKey(QStringView email)
{
    return MemoryRules::fingerprint(email.toString().toLower());
}

bool RoutineRules::systemUses24Hour(const QLocale& locale)
{
    return locale.timeFormat(QLocale::ShortFormat).contains(u'H');
}

QDateTime RoutineRules::next(const RoutineSchedule& schedule, const QDateTime& after, const Calendar& calendar)
{
    // Kept within the dates the routines file can hold: a run time past the
    // last of them would make the saved file unreadable.
    if (const auto* every = std::get_if<RoutineSchedule::Every>(&schedule.value))
        return IsoDate::clamped(after.addSecs(qint64(every->hours) * 3600));
    if (const auto* daily = std::get_if<RoutineSchedule::Daily>(&schedule.value))
        return IsoDate::clamped(nextClockTime(daily->time, nullptr, after, calendar));
    const auto& days = std::get<RoutineSchedule::Days>(schedule.value);
    return IsoDate::clamped(nextClockTime(days.time, &days.days, after, calendar));
}

bool RoutineRules::isDue(const Routine& routine, const QDateTime& now)
{
    if (routine.runningTaskID)
        return false;
    if (isHeld(routine, now))
        return false;
    if (routine.runsSoon)
        return true;
    return !routine.pause && routine.nextRunAt && *routine.nextRunAt <= now;
}

Routine RoutineRules::scheduled(Routine routine, const QDateTime& now, const Calendar& calendar)
{
    if (routine.pause)
        routine.nextRunAt.reset();
    else
        routine.nextRunAt = next(routine.schedule, now, calendar);
    return routine;
}

Routine RoutineRules::started(Routine routine, const QString& taskID, const QDateTime& now, const Calendar& calendar)
{
    // A run the user started early keeps its coming scheduled time.
    if (!routine.pause && routine.nextRunAt && *routine.nextRunAt <= now)
        routine.nextRunAt = next(routine.schedule, now, calendar);
    routine.runsSoon = false;
    routine.lastRunAt = now;
    routine.runningTaskID = taskID;
    routine.waitingSince.reset();
    routine.waitingLineID.reset();
    routine.holdUntil.reset();
    return routine;
}

Routine RoutineRules::finished(Routine routine, Outcome outcome, const QDateTime& now)
{
    routine.runningTaskID.reset();
    switch (outcome) {
    case Outcome::Done:
        if (!routine.pause)
            routine.failuresInARow = 0;
        break;
    case Outcome::Failed: {
        if (routine.pause)
            break;
        routine.failuresInARow += 1;
        if (routine.failuresInARow >= failuresToPause)
            return paused(std::move(routine), RoutinePause::Failures);
        const QDateTime retry = IsoDate::clamped(now.addSecs(retryDelay.count()));
        routine.nextRunAt = routine.nextRunAt ? std::min(*routine.nextRunAt, retry) : retry;
        break;
    }
    case Outcome::Offline:
        routine.runsSoon = true;
        routine.holdUntil = IsoDate::clamped(now.addSecs(retryDelay.count()));
        break;
    case Outcome::Stopped:
        break;
    }
    return routine;
}

Routine RoutineRules::paused(Routine routine, RoutinePause reason)
{
    routine.pause = reason;
    routine.nextRunAt.reset();
    routine.waitingSince.reset();
    routine.runsSoon = false;
    return routine;
}

Routine RoutineRules::resumed(Routine routine, const QDateTime& now, const Calendar& calendar)
{
    routine.pause.reset();
    routine.failuresInARow = 0;
    routine.nextRunAt = next(routine.schedule, now, calendar);
    return routine;
}

QString RoutineRules::describe(const RoutineSchedule& schedule, bool uses24Hour)
{
    if (const auto* every = std::get_if<RoutineSchedule::Every>(&schedule.value)) {
        if (every->hours == 1)
            return QStringLiteral("Every hour");
        return QStringLiteral("Every %1 hours").arg(every->hours);
    }
    const QString time = scheduleTime(schedule).display(uses24Hour);
    if (std::holds_alternative<RoutineSchedule::Daily>(schedule.value))
        return QStringLiteral("Every day at ") + time;
    return describeDays(std::get<RoutineSchedule::Days>(schedule.value).days, time);
}

QString RoutineRules::when(const QDateTime& date, const QDateTime& now, const Calendar& calendar, bool uses24Hour)
{
    const double seconds = double(now.msecsTo(date)) / 1000.0;
    if (seconds < 3600) {
        const auto minutes = qint64(std::ceil(seconds / 60.0));
        if (minutes < 2)
            return QStringLiteral("in 1 minute");
        return QStringLiteral("in %1 minutes").arg(minutes);
    }

    const QDateTime local = calendar.inZone(date);
    const auto clock = RoutineTime::make(local.time().hour(), local.time().minute());
    const QString time = clock ? clock->display(uses24Hour) : QString();
    if (calendar.isSameDay(date, now))
        return QStringLiteral("today at ") + time;
    if (const auto tomorrow = calendar.addingDays(now, 1); tomorrow && calendar.isSameDay(date, *tomorrow))
        return QStringLiteral("tomorrow at ") + time;
    return shortName(weekdayOf(local.date())) + QStringLiteral(" at ") + time;
}

QString RoutineRules::status(const Routine& routine, const QString& wozzleName, bool isBusy, const QDateTime& now,
    const Calendar& calendar, bool uses24Hour)
{
    if (routine.runningTaskID)
        return QStringLiteral("Running now");
    if (routine.pause) {
        switch (*routine.pause) {
        case RoutinePause::User:
            return QStringLiteral("Paused — by you");
        case RoutinePause::Failures:
            return QStringLiteral("Paused — after %1 failed runs in a row").arg(failuresToPause);
        case RoutinePause::Archived:
            return QStringLiteral("Paused — when you archived ") + wozzleName;
        }
    }
    if (routine.waitingSince)
        return QStringLiteral("Waiting for the internet");
    if (isDue(routine, now)) {
        if (isBusy)
            return QStringLiteral("Waiting for ") + wozzleName + QStringLiteral(" to finish");
        return QStringLiteral("Starting soon");
    }
    if (!routine.nextRunAt)
        return QString();
    return QStringLiteral("Next: ") + when(*routine.nextRunAt, now, calendar, uses24Hour);
}

QString RoutineRules::inSentence(QStringView description)
{
    if (!description.startsWith(u"Every"))
        return description.toString();
    return u'e' + description.sliced(1).toString();
}

} // namespace velkin
