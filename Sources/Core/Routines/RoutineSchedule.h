#pragma once

#include "Core/Computer/ComputerToolError.h"
#include "Core/JSON/JSONValue.h"
#include "Core/Routines/RoutineTime.h"
#include "Core/Routines/RoutineWeekday.h"

#include <QtGlobal>

#include <variant>

namespace velkin {

// When a routine runs. Its JSON form is shared by the routine file, the
// agents' routine tools and agent profiles' routine suggestions.
struct RoutineSchedule {
    // Every day at `time`.
    struct Daily {
        RoutineTime time;
        bool operator==(const Daily&) const = default;
    };

    // On each of `days` (at least one) at `time`.
    struct Days {
        RoutineWeekdaySet days;
        RoutineTime time;
        bool operator==(const Days&) const = default;
    };

    // Every `hours` hours, counted from the start of the previous scheduled
    // run (at first from when the routine was made or resumed).
    struct Every {
        int hours = 1;
        bool operator==(const Every&) const = default;
    };

    struct HourRange {
        int lowest;
        int highest;
        constexpr bool contains(qint64 hours) const { return hours >= lowest && hours <= highest; }
    };
    static constexpr HourRange hourRange { 1, 24 };

    std::variant<Daily, Days, Every> value;

    bool operator==(const RoutineSchedule&) const = default;

    // {"kind": "daily", "time": "HH:mm"}, {"kind": "days", "days": [...],
    // "time": "HH:mm"} with the days Monday first, or {"kind": "every",
    // "hours": N}.
    JSONValue json() const;

    // The one reader of schedules, whether an agent wrote them or a file holds
    // them. `value` may be absent (nullptr), an object, or a string holding a
    // JSON object. A refusal is one sentence telling the agent how to fix it.
    static std::variant<RoutineSchedule, ComputerToolError> decode(const JSONValue* value);

    // `decode` for record decoders: throws JSONError with the refusal's message.
    static RoutineSchedule fromJson(const JSONValue& json);
};

} // namespace velkin
