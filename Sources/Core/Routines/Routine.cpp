#include "Core/Routines/Routine.h"

#include "Core/JSON/JSONCodec.h"
#include "Core/Support/EnumText.h"

#include <utility>

namespace velkin {

namespace {

constexpr EnumText<RoutinePause, 3> pauseText({ {
    { RoutinePause::User, u"user" },
    { RoutinePause::Failures, u"failures" },
    { RoutinePause::Archived, u"archived" },
} });

} // namespace

QString toString(RoutinePause pause)
{
    return pauseText.toString(pause);
}

std::optional<RoutinePause> routinePauseFromString(QStringView text)
{
    return pauseText.fromString(text);
}

Routine::Routine(QUuid id, QUuid chatID, QString accountKey, QString title, QString task, RoutineSchedule schedule, QDateTime createdAt)
    : id(id)
    , chatID(chatID)
    , accountKey(std::move(accountKey))
    , title(std::move(title))
    , task(std::move(task))
    , schedule(std::move(schedule))
    , createdAt(std::move(createdAt))
{
}

JSONValue Routine::toJson() const
{
    JSONValue::Object json {
        { QStringLiteral("id"), JSONCodec::uuid(id) },
        { QStringLiteral("chatID"), JSONCodec::uuid(chatID) },
        { QStringLiteral("accountKey"), accountKey },
        { QStringLiteral("title"), title },
        { QStringLiteral("task"), task },
        { QStringLiteral("schedule"), schedule.json() },
        { QStringLiteral("createdAt"), JSONCodec::date(createdAt) },
        { QStringLiteral("failuresInARow"), failuresInARow },
        { QStringLiteral("runsSoon"), runsSoon },
    };
    if (pause)
        json[QStringLiteral("pause")] = toString(*pause);
    if (lastRunAt)
        json[QStringLiteral("lastRunAt")] = JSONCodec::date(*lastRunAt);
    if (nextRunAt)
        json[QStringLiteral("nextRunAt")] = JSONCodec::date(*nextRunAt);
    if (waitingSince)
        json[QStringLiteral("waitingSince")] = JSONCodec::date(*waitingSince);
    if (waitingLineID)
        json[QStringLiteral("waitingLineID")] = JSONCodec::uuid(*waitingLineID);
    if (runningTaskID)
        json[QStringLiteral("runningTaskID")] = *runningTaskID;
    if (holdUntil)
        json[QStringLiteral("holdUntil")] = JSONCodec::date(*holdUntil);
    return json;
}

Routine Routine::fromJson(const JSONValue& json)
{
    const JSONCodec::Fields fields(json, QStringLiteral("routine"));
    Routine routine {
        fields.uuid(u"id"),
        fields.uuid(u"chatID"),
        fields.string(u"accountKey"),
        fields.string(u"title"),
        fields.string(u"task"),
        RoutineSchedule::fromJson(fields.required(u"schedule")),
        fields.date(u"createdAt"),
    };
    routine.pause = fields.optionalEnumeration(u"pause", routinePauseFromString);
    routine.failuresInARow = fields.integer(u"failuresInARow");
    routine.lastRunAt = fields.optionalDate(u"lastRunAt");
    routine.nextRunAt = fields.optionalDate(u"nextRunAt");
    routine.runsSoon = fields.boolean(u"runsSoon");
    routine.waitingSince = fields.optionalDate(u"waitingSince");
    routine.waitingLineID = fields.optionalUuid(u"waitingLineID");
    routine.runningTaskID = fields.optionalString(u"runningTaskID");
    routine.holdUntil = fields.optionalDate(u"holdUntil");
    return routine;
}

} // namespace velkin
