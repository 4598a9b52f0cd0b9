/*
 * Serves routines from a list that the test fills and notes each action by its ids. The actions do
 * not touch `routines`: after pause(), the routine's status() is unchanged until the test edits
 * the list itself.
 */
#pragma once

#include "Core/Contracts/RoutineActing.h"

#include <QList>
#include <QPair>

namespace velkin {

// Shows the routines of `routines` for their chats and makes none; records
// what was asked. `accepts` answers accept().
class FakeRoutineActing final : public RoutineActing {
public:
    bool accepts = true;
    QList<QPair<WozzleRoutineSuggestion, QUuid>> accepted;
    QList<QUuid> runs;
    QList<QUuid> removals;
    QList<QUuid> pauses;
    QList<QUuid> resumes;
    QList<Routine> routines;

    QList<Routine> visibleRoutines(const QUuid& chatID) const override
    {
        QList<Routine> shown;
        for (const Routine& routine : routines) {
            // Routines of other chats are left out, and the rest keep their order in `routines`.
            if (routine.chatID == chatID)
                shown.append(routine);
        }
        return shown;
    }
    QString status(const Routine& routine) const override { return routine.pause ? QStringLiteral("Paused") : QString(); }
    // The same text for every schedule, so tests can't tell schedules apart by it.
    QString describe(const RoutineSchedule&) const override { return QStringLiteral("Every day"); }
    void runNow(const QUuid& routineID) override { runs.append(routineID); }
    void pause(const QUuid& routineID) override { pauses.append(routineID); }
    void resume(const QUuid& routineID) override { resumes.append(routineID); }
    void remove(const QUuid& routineID) override { removals.append(routineID); }
    bool accept(const WozzleRoutineSuggestion& suggestion, const QUuid& chatID) override
    {
        // Recorded before the answer, so a refused suggestion is listed too.
        accepted.append({ suggestion, chatID });
        return accepts;
    }
};

} // namespace velkin
