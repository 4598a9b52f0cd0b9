#include "Core/Wozzles/WozzleWork.h"

#include "Core/JSON/JSONCodec.h"
#include "Core/Support/EnumText.h"
#include "Core/Wozzles/WozzleCopy.h"

#include <algorithm>

namespace velkin {

namespace {

using WorkState = WozzleWork::State;

constexpr EnumText<WorkState, 5> workStateText({ {
    { WorkState::Waiting, u"waiting" },
    { WorkState::Working, u"working" },
    { WorkState::Done, u"done" },
    { WorkState::Failed, u"failed" },
    { WorkState::Stopped, u"stopped" },
} });

} // namespace

bool WozzleWork::isUnfinished(State state)
{
    return state == State::Waiting || state == State::Working;
}

bool WozzleWork::isAskingForComputer() const
{
    return state == State::Working && computer && computer->state == ComputerPermission::State::Asking;
}

std::optional<AppActionPermission> WozzleWork::askingAppAction() const
{
    if (state != State::Working || appActions.isEmpty() || appActions.last().state != AppActionPermission::State::Asking)
        return std::nullopt;
    return appActions.last();
}

bool WozzleWork::isAskingForApp() const
{
    return askingAppAction().has_value();
}

QStringList WozzleWork::displayedProgress() const
{
    struct Answer {
        qint64 index;
        QString line;
    };
    QList<Answer> answers;
    if (computer && computer->state != ComputerPermission::State::Asking && computer->lineIndex) {
        const QStringView line
            = computer->state == ComputerPermission::State::Allowed ? WozzleCopy::allowedLine : WozzleCopy::deniedLine;
        answers.append({ *computer->lineIndex, line.toString() });
    }
    for (const AppActionPermission& permission : appActions) {
        if (const auto line = permission.answerLine(); line && permission.lineIndex)
            answers.append({ *permission.lineIndex, *line });
    }
    if (answers.isEmpty())
        return progress;
    std::stable_sort(answers.begin(), answers.end(), [](const Answer& a, const Answer& b) { return a.index < b.index; });
    QStringList lines = progress;
    for (qsizetype k = 0; k < answers.size(); ++k) {
        // Each index counts lines of `progress` alone; every answer already
        // put in has moved the later lines down by one. An index past the end
        // puts the line last.
        const qsizetype index = qsizetype(std::clamp<qint64>(answers[k].index, 0, progress.size()));
        lines.insert(index + k, answers[k].line);
    }
    return lines;
}

QString WozzleWork::toString(State state)
{
    return workStateText.toString(state);
}

std::optional<WozzleWork::State> WozzleWork::stateFromString(QStringView text)
{
    return workStateText.fromString(text);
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
