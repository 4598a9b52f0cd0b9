#pragma once

#include "Core/Contracts/RoutineRunning.h"

#include <QList>

#include <functional>
#include <optional>

namespace velkin {

// Queues a run for every chat in `agentChats` (or that `isAgentChat` names)
// with the task ids "task-1", "task-2", ...; `end` finishes a run as the
// runner would. Tests that keep chats let `started` and `ended` write the
// run into them, as the real runner does.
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
    // When set, decides instead of `agentChats`.
    std::function<bool(const QUuid& chatID)> isAgentChat;
    // Every run taken, in order.
    QList<Run> runs;
    // Refuse every run, as when the agent's folder cannot be made.
    bool refuses = false;
    // Report this end from inside runRoutine, before the task id is returned.
    std::optional<RoutineRunEnd> endsAtOnce;
    // Called for a run as it is taken, and as it ends before the end is reported.
    std::function<void(const Run&)> started;
    std::function<void(const Run&, RoutineRunEnd)> ended;

    std::optional<QString> runRoutine(const QUuid& chatID, const QUuid& routineID, const QString& title,
        const QString& prompt) override
    {
        if (refuses || !(isAgentChat ? isAgentChat(chatID) : agentChats.contains(chatID)))
            return std::nullopt;
        const Run run { chatID, routineID, title, prompt, QStringLiteral("task-%1").arg(runs.size() + 1) };
        if (started)
            started(run);
        runs.append(run);
        if (endsAtOnce)
            end(run.taskID, *endsAtOnce);
        return run.taskID;
    }

    RoutineEnded onRoutineEnded() const override { return m_onRoutineEnded; }
    void setOnRoutineEnded(RoutineEnded callback) override { m_onRoutineEnded = std::move(callback); }

    void end(const QString& taskID, RoutineRunEnd end)
    {
        if (ended) {
            for (const Run& run : runs) {
                if (run.taskID == taskID)
                    ended(run, end);
            }
        }
        if (m_onRoutineEnded)
            m_onRoutineEnded(taskID, end);
    }
    void endLast(RoutineRunEnd end) { this->end(runs.last().taskID, end); }

private:
    RoutineEnded m_onRoutineEnded;
};

} // namespace velkin
