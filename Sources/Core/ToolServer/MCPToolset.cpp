#include "Core/ToolServer/MCPToolset.h"

#include "Core/Computer/ComputerTools.h"
#include "Core/Integrations/AppActions.h"
#include "Core/Routines/RoutineTools.h"

namespace velkin {

namespace {

QString prefixed(QStringView prefix, QStringView tool)
{
    return prefix.toString().append(tool);
}

template<typename Decoded>
std::optional<QString> refusal(const Decoded& decoded)
{
    if (const auto* error = std::get_if<ComputerToolError>(&decoded))
        return error->message;
    return std::nullopt;
}

} // namespace

MCPToolset MCPToolset::from(const QStringList& arguments)
{
    if (arguments.contains(RoutineTools::helperArgument))
        return { Kind::Routines };
    if (arguments.contains(AppActions::helperArgument))
        return { Kind::Apps };
    return { Kind::Computer };
}

const QList<ComputerToolDefinition>& MCPToolset::definitions() const
{
    switch (kind) {
    case Kind::Apps:
        return AppActions::definitions();
    case Kind::Routines:
        return RoutineTools::definitions();
    case Kind::Computer:
        break;
    }
    return ComputerTools::definitions();
}

QString MCPToolset::serverName() const
{
    switch (kind) {
    case Kind::Apps:
        return QStringLiteral("velkin-apps");
    case Kind::Routines:
        return QStringLiteral("velkin-routines");
    case Kind::Computer:
        break;
    }
    return QStringLiteral("velkin-computer");
}

QString MCPToolset::wireName(QStringView tool) const
{
    switch (kind) {
    case Kind::Apps:
        return prefixed(AppActions::wirePrefix, tool);
    case Kind::Routines:
        return prefixed(RoutineTools::wirePrefix, tool);
    case Kind::Computer:
        break;
    }
    return tool.toString();
}

std::optional<QString> MCPToolset::check(QStringView tool, const JSONValue::Object& arguments) const
{
    switch (kind) {
    case Kind::Apps:
        return refusal(AppActions::decode(tool, arguments));
    case Kind::Routines:
        return refusal(RoutineTools::decode(tool, arguments));
    case Kind::Computer:
        break;
    }
    return refusal(ComputerTools::decode(tool, arguments));
}

} // namespace velkin
