#pragma once

#include "Core/JSON/JSONValue.h"
#include "Core/Routines/RoutineSchedule.h"

#include <QString>

namespace velkin {

// A routine that an agent proposes to the user.
struct WozzleRoutineSuggestion {
    QString title;
    QString task;
    RoutineSchedule schedule;

    bool operator==(const WozzleRoutineSuggestion&) const = default;

    JSONValue toJson() const;
    static WozzleRoutineSuggestion fromJson(const JSONValue& json);
};

} // namespace velkin
