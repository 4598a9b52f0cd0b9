#include "Core/Wozzles/WozzleRoutineSuggestion.h"

#include "Core/JSON/JSONCodec.h"

namespace velkin {

JSONValue WozzleRoutineSuggestion::toJson() const
{
    return JSONValue::object({
        { QStringLiteral("title"), title },
        { QStringLiteral("task"), task },
        { QStringLiteral("schedule"), schedule.json() },
    });
}

WozzleRoutineSuggestion WozzleRoutineSuggestion::fromJson(const JSONValue& json)
{
    const JSONCodec::Fields fields(json, QStringLiteral("routine suggestion"));
    return {
        fields.string(u"title"),
        fields.string(u"task"),
        RoutineSchedule::fromJson(fields.required(u"schedule")),
    };
}

} // namespace velkin
