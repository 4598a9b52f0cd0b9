#pragma once

#include "Core/Computer/ComputerAction.h"
#include "Core/Computer/ComputerToolDefinition.h"
#include "Core/Computer/ComputerToolError.h"
#include "Core/JSON/JSONValue.h"

#include <QList>
#include <QStringList>
#include <QStringView>

#include <variant>

// The nine computer tools as a background agent's model sees them, the
// schema builder every tool set shares, and the reading of one call.
namespace velkin::ComputerTools {

// The key under which the agent program's configuration lists the server.
inline constexpr QStringView serverName = u"computer";
// The environment variables that carry the socket's path and the run's token.
inline constexpr QStringView socketEnvironmentKey = u"TESSARY_COMPUTER_SOCKET";
inline constexpr QStringView tokenEnvironmentKey = u"TESSARY_COMPUTER_TOKEN";

// list_apps, which has no app and no action of its own.
struct ListApps {
    bool operator==(const ListApps&) const = default;
};

using Call = std::variant<ComputerAction, ListApps>;

// The nine tools in their fixed order; built once.
const QList<ComputerToolDefinition>& definitions();
const QStringList& names();

// {"type": "object", "properties": ..., "required": [...]}, with "required"
// written even when empty.
JSONValue schema(JSONValue::Object properties, const QStringList& required);

// Reads a call leniently: texts must be JSON strings (trimmed; empty is
// absent), whole numbers may come as decimal strings, counts are clamped.
// Only a missing required value or an unknown word is an error.
std::variant<Call, ComputerToolError> decode(QStringView tool, const JSONValue::Object& arguments);

} // namespace velkin::ComputerTools
