#include "Core/Integrations/AppActionPermission.h"

#include "Core/JSON/JSONCodec.h"
#include "Core/Integrations/AppActionCopy.h"
#include "Core/Support/EnumText.h"

namespace velkin {

namespace {

using State = AppActionPermission::State;

constexpr EnumText<State, 3> stateText({ {
    { State::Asking, u"asking" },
    { State::Allowed, u"allowed" },
    { State::Denied, u"denied" },
} });

} // namespace

QString AppActionPermission::toString(State state)
{
    return stateText.toString(state);
}

std::optional<AppActionPermission::State> AppActionPermission::stateFromString(QStringView text)
{
    return stateText.fromString(text);
}

std::optional<QString> AppActionPermission::answerLine() const
{
    switch (state) {
    case State::Asking:
        return std::nullopt;
    case State::Allowed:
        return AppActionCopy::allowedLine(name, app);
    case State::Denied:
        return AppActionCopy::deniedLine(name, app);
    }
    return std::nullopt;
}

JSONValue AppActionPermission::toJson() const
{
    JSONValue::Object json {
        { QStringLiteral("state"), toString(state) },
        { QStringLiteral("app"), app },
        { QStringLiteral("name"), name },
        { QStringLiteral("details"), JSONCodec::list(details, [](const AppActionDetail& detail) { return detail.toJson(); }) },
    };
    if (lineIndex)
        json[QStringLiteral("lineIndex")] = *lineIndex;
    return json;
}

AppActionPermission AppActionPermission::fromJson(const JSONValue& json)
{
    const JSONCodec::Fields fields(json, QStringLiteral("app action permission"));
    return {
        fields.enumeration(u"state", stateFromString),
        fields.string(u"app"),
        fields.string(u"name"),
        fields.list(u"details", AppActionDetail::fromJson),
        fields.optionalInteger(u"lineIndex"),
    };
}

} // namespace velkin
