#include "Core/Wozzles/ComputerPermission.h"

#include "Core/JSON/JSONCodec.h"
#include "Core/Support/EnumText.h"

namespace velkin {

namespace {

using State = ComputerPermission::State;

constexpr EnumText<State, 3> stateText({ {
    { State::Asking, u"asking" },
    { State::Allowed, u"allowed" },
    { State::Denied, u"denied" },
} });

} // namespace

QString ComputerPermission::toString(State state)
{
    return stateText.toString(state);
}

std::optional<ComputerPermission::State> ComputerPermission::stateFromString(QStringView text)
{
    return stateText.fromString(text);
}

JSONValue ComputerPermission::toJson() const
{
    JSONValue::Object json { { QStringLiteral("state"), toString(state) } };
    if (app)
        json[QStringLiteral("app")] = *app;
    if (lineIndex)
        json[QStringLiteral("lineIndex")] = *lineIndex;
    return json;
}

ComputerPermission ComputerPermission::fromJson(const JSONValue& json)
{
    const JSONCodec::Fields fields(json, QStringLiteral("computer permission"));
    return {
        fields.enumeration(u"state", stateFromString),
        fields.optionalString(u"app"),
        fields.optionalInteger(u"lineIndex"),
    };
}

} // namespace velkin
