#pragma once

#include "Core/Contracts/RoutineRunEnd.h"

#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

namespace velkin {

// The agent runner as the routine scheduler sees it. Lives on the main
// thread and is called there.
class RoutineRunning {
public:
    // The task id that `runRoutine` gave, and how its run ended.
    using RoutineEnded = std::function<void(const QString& taskID, RoutineRunEnd end)>;

    virtual ~RoutineRunning() = default;

    // Queues a run of the routine in its agent chat and gives the task's id;
    // nothing when the run cannot start (no such agent chat, signed out, no
    // engine, or the agent's folder cannot be made).
    virtual std::optional<QString> runRoutine(const QUuid& chatID, const QUuid& routineID, const QString& title,
        const QString& prompt) = 0;

    // Called once when a routine's run ends; runs without a routine never
    // call it. Empty means nobody is told.
    virtual RoutineEnded onRoutineEnded() const = 0;
    virtual void setOnRoutineEnded(RoutineEnded callback) = 0;
};

} // namespace velkin
