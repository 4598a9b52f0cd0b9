#include "Agents/RoutineScheduler.h"

#include "Core/Routines/RoutineCopy.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"
#include "Core/Support/UuidText.h"

#include <QPointer>

#include <algorithm>

namespace velkin {

namespace {

RoutineRules::Outcome outcomeOf(RoutineRunEnd end, bool isOnline)
{
    switch (end) {
    case RoutineRunEnd::Done:
        return RoutineRules::Outcome::Done;
    case RoutineRunEnd::Failed:
        return isOnline ? RoutineRules::Outcome::Failed : RoutineRules::Outcome::Offline;
    case RoutineRunEnd::Unreachable:
        return RoutineRules::Outcome::Offline;
    case RoutineRunEnd::Stopped:
        break;
    }
    return RoutineRules::Outcome::Stopped;
}

bool isClockTime(const RoutineSchedule& schedule)
{
    return !std::holds_alternative<RoutineSchedule::Every>(schedule.value);
}

} // namespace

RoutineScheduler::RoutineScheduler(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
{
    m_dependencies.runner.setOnRoutineEnded([scheduler = QPointer(this)](const QString& taskID, RoutineRunEnd end) {
        if (scheduler)
            scheduler->ended(taskID, end);
    });
}

RoutineScheduler::~RoutineScheduler()
{
    m_stopTicking.cancel();
}

void RoutineScheduler::startTicking()
{
    if (m_isTicking)
        return;
    m_isTicking = true;
    auto loop = [scheduler = QPointer(this), sleeper = &m_dependencies.sleeper,
                    stop = m_stopTicking]() -> QCoro::Task<void> {
        while (true) {
            co_await sleeper->sleep(RoutineRules::tickSeconds, stop);
            if (stop.isCancelled() || !scheduler)
                co_return;
            scheduler->tick();
        }
    };
    detach(std::move(loop), this, Log::agents());
}

void RoutineScheduler::launched()
{
    const QList<Routine> routines = m_dependencies.store.routines();
    for (const Routine& routine : routines) {
        if (routine.runningTaskID)
            m_dependencies.store.update(routine.id, [](Routine& stored) { stored.runningTaskID.reset(); });
    }
}

void RoutineScheduler::tick()
{
    const QDateTime now = this->now();
    if (m_isAsleep)
        return;
    const auto key = m_dependencies.accountKey();
    if (!key)
        return;
    if (!m_dependencies.isPastOnboarding())
        return;
    if (m_wokeAt && m_wokeAt->msecsTo(now) < std::chrono::milliseconds(RoutineRules::wakeSettle).count())
        return;

    const QList<Routine> snapshot = m_dependencies.store.routines();
    for (const Routine& routine : snapshot) {
        if (routine.accountKey != *key || !RoutineRules::isDue(routine, now))
            continue;
        const Chat* chat = m_dependencies.chats.chat(routine.chatID);
        if (!chat || !chat->wozzle || chat->archivedAt)
            continue;
        if (!m_dependencies.isOnline()) {
            markWaiting(routine.id);
            continue;
        }
        // A busy agent's routine stays due and is tried at a later tick.
        if (m_dependencies.chats.isWozzleBusy(routine.chatID))
            continue;
        startRun(routine.id);
    }
}

void RoutineScheduler::willSleep()
{
    m_isAsleep = true;
}

void RoutineScheduler::didWake()
{
    m_isAsleep = false;
    m_wokeAt = now();
}

void RoutineScheduler::networkCameBack()
{
    const QList<Routine> routines = m_dependencies.store.routines();
    for (const Routine& routine : routines) {
        if (routine.holdUntil)
            m_dependencies.store.update(routine.id, [](Routine& stored) { stored.holdUntil.reset(); });
    }
    tick();
}

void RoutineScheduler::timeZoneChanged()
{
    const QDateTime now = this->now();
    const Calendar calendar = m_dependencies.calendar();
    const QList<Routine> routines = m_dependencies.store.routines();
    for (const Routine& routine : routines) {
        if (routine.pause || !routine.nextRunAt || *routine.nextRunAt <= now || !isClockTime(routine.schedule))
            continue;
        m_dependencies.store.update(routine.id, [&](Routine& stored) {
            stored.nextRunAt = RoutineRules::next(stored.schedule, now, calendar);
        });
    }
}

void RoutineScheduler::wozzleArchived(const QUuid& chatID)
{
    for (const Routine& routine : visibleRoutines(chatID)) {
        if (routine.pause)
            continue;
        clearWaitingLine(routine);
        m_dependencies.store.update(
            routine.id, [](Routine& stored) { stored = RoutineRules::paused(stored, RoutinePause::Archived); });
        m_dependencies.chats.appendLine(RoutineCopy::pausedLine(routine.title), routine.chatID);
    }
}

void RoutineScheduler::wozzleDeleted(const QUuid& chatID)
{
    m_dependencies.store.removeAll(chatID);
}

QList<Routine> RoutineScheduler::visibleRoutines(const QUuid& chatID) const
{
    const auto key = m_dependencies.accountKey();
    if (!key)
        return {};
    QList<Routine> routines = m_dependencies.store.routines(chatID);
    routines.removeIf([&](const Routine& routine) { return routine.accountKey != *key; });
    return routines;
}

std::optional<Routine> RoutineScheduler::routine(const QUuid& id, const std::optional<QUuid>& chatID) const
{
    const auto key = m_dependencies.accountKey();
    if (!key)
        return std::nullopt;
    auto found = m_dependencies.store.routine(id);
    if (!found || found->accountKey != *key || (chatID && found->chatID != *chatID))
        return std::nullopt;
    return found;
}

void RoutineScheduler::startRun(const QUuid& id)
{
    const auto current = m_dependencies.store.routine(id);
    if (!current)
        return;
    clearWaitingLine(*current);
    const QString prompt = RoutineCopy::preface(current->title) + current->task;

    m_isStarting = true;
    const auto taskID = m_dependencies.runner.runRoutine(current->chatID, current->id, current->title, prompt);
    m_isStarting = false;

    const QDateTime now = this->now();
    const Calendar calendar = m_dependencies.calendar();
    m_dependencies.store.update(id, [&](Routine& stored) {
        stored = RoutineRules::started(stored, taskID.value_or(QString()), now, calendar);
        // A run the runner refused counts as a failed one.
        if (!taskID)
            stored = RoutineRules::finished(stored, RoutineRules::Outcome::Failed, now);
    });
    if (taskID) {
        qCInfo(Log::agents()).noquote() << QStringLiteral("Routine %1 started as task %2").arg(UuidText::format(id), *taskID);
    } else {
        qCInfo(Log::agents()).noquote() << QStringLiteral("Routine %1 could not start").arg(UuidText::format(id));
        announcePause(*current, m_dependencies.store.routine(id));
    }

    // Ends reported before the task id was stored are handled now that it is.
    for (const RunEnd& early : std::exchange(m_earlyEnds, {}))
        ended(early.taskID, early.end);
}

void RoutineScheduler::ended(const QString& taskID, RoutineRunEnd end)
{
    if (m_isStarting) {
        m_earlyEnds.append({ taskID, end });
        return;
    }
    const auto before = m_dependencies.store.routineRunning(taskID);
    if (!before) {
        tick();
        return;
    }
    const RoutineRules::Outcome outcome = outcomeOf(end, m_dependencies.isOnline());
    const QDateTime now = this->now();
    m_dependencies.store.update(
        before->id, [&](Routine& stored) { stored = RoutineRules::finished(stored, outcome, now); });
    if (outcome == RoutineRules::Outcome::Offline)
        markWaiting(before->id);
    announcePause(*before, m_dependencies.store.routine(before->id));
    tick();
}

void RoutineScheduler::markWaiting(const QUuid& id)
{
    const auto routine = m_dependencies.store.routine(id);
    if (!routine || routine->waitingSince)
        return;
    const auto lineID = m_dependencies.chats.appendLine(RoutineCopy::waitingForInternet.toString(), routine->chatID);
    const QDateTime now = this->now();
    m_dependencies.store.update(id, [&](Routine& stored) {
        stored.waitingSince = now;
        stored.waitingLineID = lineID;
    });
}

void RoutineScheduler::clearWaitingLine(const Routine& routine)
{
    if (routine.waitingLineID)
        m_dependencies.chats.removeMessages({ *routine.waitingLineID }, routine.chatID);
    if (routine.waitingSince || routine.waitingLineID) {
        m_dependencies.store.update(routine.id, [](Routine& stored) {
            stored.waitingSince.reset();
            stored.waitingLineID.reset();
        });
    }
}

void RoutineScheduler::announcePause(const Routine& before, const std::optional<Routine>& after)
{
    if (before.pause || !after || after->pause != RoutinePause::Failures)
        return;
    m_dependencies.chats.appendLine(RoutineCopy::pausedAfterFailures(after->title), after->chatID);
}

QString RoutineScheduler::wozzleName(const QUuid& chatID, const QString& fallback) const
{
    const Chat* chat = m_dependencies.chats.chat(chatID);
    return chat && chat->wozzle ? chat->wozzle->name : fallback;
}

RoutineScheduler::Change RoutineScheduler::create(const QUuid& chatID, const QString& title, const QString& task,
    const RoutineSchedule& schedule)
{
    const auto key = m_dependencies.accountKey();
    if (!key)
        return RoutineChangeError { RoutineChangeError::SignedOut {} };
    const QList<Routine>& all = m_dependencies.store.routines();
    const auto mine = std::count_if(all.cbegin(), all.cend(), [&](const Routine& r) { return r.accountKey == *key; });
    const auto inChat = std::count_if(
        all.cbegin(), all.cend(), [&](const Routine& r) { return r.accountKey == *key && r.chatID == chatID; });
    if (inChat >= RoutineRules::maximumPerWozzle)
        return RoutineChangeError {
            RoutineChangeError::TooManyForWozzle { wozzleName(chatID, QStringLiteral("This Velkin")) } };
    if (mine >= RoutineRules::maximumInAll)
        return RoutineChangeError { RoutineChangeError::TooMany {} };

    const QDateTime now = this->now();
    Routine routine(QUuid::createUuid(), chatID, *key, title, task, schedule, now);
    routine.nextRunAt = RoutineRules::next(schedule, now, m_dependencies.calendar());
    m_dependencies.store.add(routine);
    m_dependencies.chats.appendLine(RoutineCopy::created(title, describe(schedule)), chatID);
    return routine;
}

RoutineScheduler::Change RoutineScheduler::update(const QUuid& id, const std::optional<QString>& title,
    const std::optional<QString>& task, const std::optional<RoutineSchedule>& schedule, std::optional<bool> paused)
{
    if (!m_dependencies.accountKey())
        return RoutineChangeError { RoutineChangeError::SignedOut {} };
    const auto before = routine(id);
    if (!before)
        return RoutineChangeError { RoutineChangeError::NotFound {} };
    const QDateTime now = this->now();

    if (title || task || schedule) {
        const Calendar calendar = m_dependencies.calendar();
        m_dependencies.store.update(id, [&](Routine& stored) {
            if (title)
                stored.title = *title;
            if (task)
                stored.task = *task;
            if (schedule) {
                stored.schedule = *schedule;
                stored = RoutineRules::scheduled(stored, now, calendar);
            }
        });
        if (const auto changed = m_dependencies.store.routine(id))
            m_dependencies.chats.appendLine(
                RoutineCopy::changed(changed->title, describe(changed->schedule)), changed->chatID);
    }
    if (paused == true)
        applyPause(*before);
    if (paused == false)
        applyResume(*before, now);
    tick();

    if (auto stored = m_dependencies.store.routine(id))
        return *stored;
    return RoutineChangeError { RoutineChangeError::NotFound {} };
}

void RoutineScheduler::applyPause(const Routine& before)
{
    const auto stored = m_dependencies.store.routine(before.id);
    if (stored && stored->pause)
        return;
    clearWaitingLine(stored.value_or(before));
    m_dependencies.store.update(
        before.id, [](Routine& routine) { routine = RoutineRules::paused(routine, RoutinePause::User); });
    m_dependencies.chats.appendLine(RoutineCopy::pausedLine(stored.value_or(before).title), before.chatID);
}

void RoutineScheduler::applyResume(const Routine& before, const QDateTime& now)
{
    const auto stored = m_dependencies.store.routine(before.id);
    if (!stored || !stored->pause)
        return;
    const Calendar calendar = m_dependencies.calendar();
    m_dependencies.store.update(
        before.id, [&](Routine& routine) { routine = RoutineRules::resumed(routine, now, calendar); });
    m_dependencies.chats.appendLine(RoutineCopy::resumedLine(stored->title), before.chatID);
}

void RoutineScheduler::pause(const QUuid& id)
{
    const auto before = routine(id);
    if (!before)
        return;
    applyPause(*before);
    tick();
}

void RoutineScheduler::resume(const QUuid& id)
{
    const auto before = routine(id);
    if (!before)
        return;
    applyResume(*before, now());
    tick();
}

void RoutineScheduler::remove(const QUuid& id)
{
    const auto found = routine(id);
    if (!found)
        return;
    clearWaitingLine(*found);
    m_dependencies.store.remove(id);
    m_dependencies.chats.appendLine(RoutineCopy::deletedLine(found->title), found->chatID);
}

void RoutineScheduler::runNow(const QUuid& id)
{
    const auto found = routine(id);
    if (!found || found->runningTaskID || found->runsSoon)
        return;
    m_dependencies.store.update(id, [](Routine& stored) { stored.runsSoon = true; });
    tick();
}

bool RoutineScheduler::accept(const WozzleRoutineSuggestion& suggestion, const QUuid& chatID)
{
    const Change made = create(chatID, suggestion.title, suggestion.task, suggestion.schedule);
    if (const auto* refusal = std::get_if<RoutineChangeError>(&made)) {
        qCCritical(Log::agents).noquote() << QStringLiteral("A starter's routine couldn't be made: %1")
                                                  .arg(refusal->description());
        return false;
    }
    runNow(std::get<Routine>(made).id);
    return true;
}

QString RoutineScheduler::list(const QUuid& chatID) const
{
    const QList<Routine> routines = visibleRoutines(chatID);
    if (routines.isEmpty())
        return RoutineCopy::noRoutines.toString();
    QStringList entries;
    for (const Routine& routine : routines) {
        entries.append(QStringLiteral("- id: ") + UuidText::format(routine.id) + QStringLiteral("\n  ") + routine.title
            + QStringLiteral(" · ") + describe(routine.schedule) + QStringLiteral(" · ") + status(routine)
            + QStringLiteral("\n  Task: ") + routine.task);
    }
    return entries.join(u'\n');
}

QString RoutineScheduler::status(const Routine& routine) const
{
    return RoutineRules::status(routine, wozzleName(routine.chatID, QStringLiteral("this Velkin")),
        m_dependencies.chats.isWozzleBusy(routine.chatID), now(), m_dependencies.calendar(),
        m_dependencies.uses24Hour());
}

QString RoutineScheduler::describe(const RoutineSchedule& schedule) const
{
    return RoutineRules::describe(schedule, m_dependencies.uses24Hour());
}

QString RoutineScheduler::when(const std::optional<QDateTime>& date) const
{
    if (!date)
        return QStringLiteral("when it's resumed");
    return RoutineRules::when(*date, now(), m_dependencies.calendar(), m_dependencies.uses24Hour());
}

QStringList RoutineScheduler::rosterNotes(const QUuid& chatID) const
{
    QStringList notes;
    for (const Routine& routine : visibleRoutines(chatID))
        notes.append(RoutineRules::inSentence(describe(routine.schedule))
            + (routine.pause ? QStringLiteral(" (paused)") : QString()));
    return notes;
}

} // namespace velkin
