#pragma once

#include "Core/JSON/JSONValue.h"
#include "Core/Routines/RoutineSchedule.h"

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QUuid>

#include <optional>

namespace velkin {

// Why a routine is paused; stored as its raw value.
enum class RoutinePause {
    // The user or the agent paused it.
    User,
    // It failed too many times in a row.
    Failures,
    // Its agent chat was archived.
    Archived,
};

QString toString(RoutinePause pause);
std::optional<RoutinePause> routinePauseFromString(QStringView text);

// An agent's task repeated on a schedule; identified by `id`.
struct Routine {
    QUuid id;
    // The agent chat whose agent runs it.
    QUuid chatID;
    // The key of the account signed in when it was made; only that account's
    // routines are listed, counted and run.
    QString accountKey;
    QString title;
    // The instruction given to the agent on each run.
    QString task;
    RoutineSchedule schedule;
    QDateTime createdAt;

    // Absent while it is active.
    std::optional<RoutinePause> pause;
    // Failed runs since the last success or resumption.
    qint64 failuresInARow = 0;
    // When its last run started.
    std::optional<QDateTime> lastRunAt;
    // When it is next due; absent while paused.
    std::optional<QDateTime> nextRunAt;
    // Start at the next tick whatever `nextRunAt` says.
    bool runsSoon = false;
    // Since when a due run has been held back for want of a connection.
    std::optional<QDateTime> waitingSince;
    // The chat line saying the run waits for the internet, removed when it starts.
    std::optional<QUuid> waitingLineID;
    // The agent runner's task id of the run in progress.
    std::optional<QString> runningTaskID;
    // No run starts before this time.
    std::optional<QDateTime> holdUntil;

    // A new, active routine that has never run.
    Routine(QUuid id, QUuid chatID, QString accountKey, QString title, QString task, RoutineSchedule schedule, QDateTime createdAt);

    bool operator==(const Routine&) const = default;

    // Absent optional fields are left out rather than written as null.
    JSONValue toJson() const;
    // Throws JSONError naming what is wrong; optional members may be missing
    // or null, every other member is required.
    static Routine fromJson(const JSONValue& json);
};

} // namespace velkin
