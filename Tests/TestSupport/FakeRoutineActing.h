#pragma once

#include "Core/Contracts/RoutineActing.h"

#include <QList>
#include <QPair>

namespace velkin {

// Makes no routine; records what was asked. `accepts` answers accept().
class FakeRoutineActing final : public RoutineActing {
public:
    bool accepts = true;
    QList<QPair<WozzleRoutineSuggestion, QUuid>> accepted;
    QList<QUuid> runs;
    QList<QUuid> removals;

    QList<Routine> visibleRoutines(const QUuid&) const override { return {}; }
    QString status(const Routine&) const override { return {}; }
    QString describe(const RoutineSchedule&) const override { return {}; }
    void runNow(const QUuid& routineID) override { runs.append(routineID); }
    void pause(const QUuid&) override { }
    void resume(const QUuid&) override { }
    void remove(const QUuid& routineID) override { removals.append(routineID); }
    bool accept(const WozzleRoutineSuggestion& suggestion, const QUuid& chatID) override
    {
        accepted.append({ suggestion, chatID });
        return accepts;
    }
};

} // namespace velkin
