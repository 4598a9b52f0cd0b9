#pragma once

#include "Core/Contracts/RoutineRunning.h"

#include <QList>

namespace velkin {

// Queues a run for every chat in `agentChats` with the task ids "task-1",
// "task-2", ...; `end` finishes a run as the runner would.
class FakeRoutineRunning final : public RoutineRunning {
public:
    struct Run {
        QUuid chatID;
        QUuid routineID;
        QString title;
        QString prompt;
        QString taskID;
        bool operator==(const Run&) const = default;
    };

    QList<QUuid> agentChats;
    QList<Run> runs;

    std::optional<QString> runRoutine(const QUuid& chatID, const QUuid& routineID, const QString& title,
        const QString& prompt) override
    {
        if (!agentChats.contains(chatID))
            return std::nullopt;
        const QString taskID = QStringLiteral("task-%1").arg(runs.size() + 1);
        runs.append({ chatID, routineID, title, prompt, taskID });
        return taskID;
    }

    RoutineEnded onRoutineEnded() const override { return m_onRoutineEnded; }
    void setOnRoutineEnded(RoutineEnded callback) override { m_onRoutineEnded = std::move(callback); }

    void end(const QString& taskID, RoutineRunEnd end)
    {
        if (m_onRoutineEnded)
            m_onRoutineEnded(taskID, end);
    }

private:
    RoutineEnded m_onRoutineEnded;
};

} // namespace velkin
