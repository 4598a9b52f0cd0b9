#include "Core/Wozzles/WozzleWork.h"

#include "Core/Computer/JSONCodec.h"
#include "Core/Support/EnumText.h"

namespace velkin {

namespace {

using State = WozzleWork::State;

constexpr EnumText<State, 5> stateText({ {
    { State::Waiting, u"waiting" },
    { State::Working, u"working" },
    { State::Done, u"done" },
    { State::Failed, u"failed" },
    { State::Stopped, u"stopped" },
} });

} // namespace

bool WozzleWork::isUnfinished(State state)
{
    return state == State::Waiting || state == State::Working;
}

QString WozzleWork::toString(State state)
{
    return stateText.toString(state);
}

std::optional<WozzleWork::State> WozzleWork::stateFromString(QStringView text)
{
    return stateText.fromString(text);
}

JSONValue WozzleWork::toJson() const
{
    JSONValue::Object json {
        { QStringLiteral("state"), toString(state) },
        { QStringLiteral("taskID"), taskID },
        { QStringLiteral("progress"), JSONCodec::strings(progress) },
        { QStringLiteral("startedAt"), JSONCodec::date(startedAt) },
        { QStringLiteral("files"), JSONCodec::list(files, [](const WozzleFile& file) { return file.toJson(); }) },
        { QStringLiteral("nextSteps"), JSONCodec::strings(nextSteps) },
        { QStringLiteral("appActions"),
            JSONCodec::list(appActions, [](const AppActionPermission& permission) { return permission.toJson(); }) },
        { QStringLiteral("stoppedByUser"), stoppedByUser },
        { QStringLiteral("questions"), JSONCodec::strings(questions) },
    };
    if (finishedAt)
        json[QStringLiteral("finishedAt")] = JSONCodec::date(*finishedAt);
    if (computer)
        json[QStringLiteral("computer")] = computer->toJson();
    if (routineID)
        json[QStringLiteral("routineID")] = JSONCodec::uuid(*routineID);
    return json;
}

WozzleWork WozzleWork::fromJson(const JSONValue& json)
{
    const JSONCodec::Fields fields(json, QStringLiteral("run record"));
    WozzleWork work;
    work.state = fields.enumeration(u"state", stateFromString);
    work.taskID = fields.string(u"taskID");
    work.progress = fields.strings(u"progress");
    work.startedAt = fields.date(u"startedAt");
    work.finishedAt = fields.optionalDate(u"finishedAt");
    work.files = fields.list(u"files", WozzleFile::fromJson);
    work.nextSteps = fields.strings(u"nextSteps");
    if (const JSONValue* computer = fields.optional(u"computer"))
        work.computer = ComputerPermission::fromJson(*computer);
    work.appActions = fields.listOrEmpty(u"appActions", AppActionPermission::fromJson);
    work.routineID = fields.optionalUuid(u"routineID");
    work.stoppedByUser = fields.booleanOr(u"stoppedByUser", false);
    work.questions = fields.stringsOrEmpty(u"questions");
    return work;
}

} // namespace velkin
