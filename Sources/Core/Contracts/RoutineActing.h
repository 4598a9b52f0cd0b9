#pragma once

#include "Core/Routines/Routine.h"
#include "Core/Routines/RoutineSchedule.h"
#include "Core/Wozzles/WozzleRoutineSuggestion.h"

#include <QList>
#include <QString>
#include <QUuid>

namespace velkin {

// The routine operations an agent's profile page offers. The routine
// scheduler implements it. Main thread only; none of the actions reports a
// refusal.
class RoutineActing {
public:
    virtual ~RoutineActing() = default;

    // The agent chat's routines of the signed-in account, newest first.
    virtual QList<Routine> visibleRoutines(const QUuid& chatID) const = 0;
    // The routine's state in words.
    virtual QString status(const Routine& routine) const = 0;
    // The schedule in words, on the user's clock.
    virtual QString describe(const RoutineSchedule& schedule) const = 0;
    virtual void runNow(const QUuid& routineID) = 0;
    virtual void pause(const QUuid& routineID) = 0;
    virtual void resume(const QUuid& routineID) = 0;
    virtual void remove(const QUuid& routineID) = 0;
    // Makes an agent's proposed routine and runs it at once; whether it was made.
    virtual bool accept(const WozzleRoutineSuggestion& suggestion, const QUuid& chatID) = 0;
};

} // namespace velkin
