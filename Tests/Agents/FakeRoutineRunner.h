#pragma once

#include "Agents/FakeChatStore.h"
#include "Core/Contracts/RoutineRunning.h"

#include <QList>

namespace velkin {

// The agent runner as the routine scheduler sees it: takes a run of an
// existing agent chat by writing its line and a waiting run record (which
// makes the agent busy), and ends runs when the test says so.
class FakeRoutineRunner final : public RoutineRunning {
public:
    struct Run {
        QUuid chatID;
        QUuid routineID;
        QString title;
        QString prompt;
        QString taskID;
        QUuid messageID;
    };

    explicit FakeRoutineRunner(FakeChatStore& chats) : m_chats(chats) { }

    // Every run taken, in order.
    QList<Run> runs;
    // Refuse every run, as when the agent's folder cannot be made.
    bool refuses = false;
    // Report this end from inside runRoutine, before the task id is returned.
    std::optional<RoutineRunEnd> endsAtOnce;

    std::optional<QString> runRoutine(const QUuid& chatID, const QUuid& routineID, const QString& title,
        const QString& prompt) override;

    // Marks the run's record finished and reports the end.
    void end(const QString& taskID, RoutineRunEnd end);
    void endLast(RoutineRunEnd end) { this->end(runs.last().taskID, end); }

    RoutineEnded onRoutineEnded() const override { return m_onRoutineEnded; }
    void setOnRoutineEnded(RoutineEnded callback) override { m_onRoutineEnded = std::move(callback); }

private:
    FakeChatStore& m_chats;
    RoutineEnded m_onRoutineEnded;
};

} // namespace velkin
