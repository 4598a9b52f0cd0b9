#pragma once

#include "Core/Computer/ComputerToolDefinition.h"
#include "Core/Computer/ComputerToolError.h"
#include "Core/JSON/JSONValue.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <variant>

// The two model-facing tools through which agents and voice turns act in the
// user's connected apps: their names, definitions and the decoding of a call.
namespace velkin::AppActions {

// The MCP server name under which the tool server offers the two tools.
inline constexpr QStringView serverName = u"apps";
// Prefix of the tool name on the computer relay.
inline constexpr QStringView wirePrefix = u"apps.";
// Command-line argument that selects this tool set in the tool server.
inline constexpr QStringView helperArgument = u"--apps";
// Characters kept of a find query.
inline constexpr qsizetype queryLimit = 200;

inline constexpr QStringView find = u"find_app_actions";
inline constexpr QStringView run = u"run_app_action";

struct FindCall {
    // Trimmed, 1 to `queryLimit` characters.
    QString query;
    // An app's name or slug as the model wrote it; never blank.
    std::optional<QString> app;

    bool operator==(const FindCall&) const = default;
};

struct RunCall {
    QString action;
    JSONValue::Object arguments;
    // The account's label; never blank.
    std::optional<QString> account;

    bool operator==(const RunCall&) const = default;
};

using Call = std::variant<FindCall, RunCall>;

// find_app_actions, then run_app_action; built once.
const QList<ComputerToolDefinition>& definitions();

// Checks a call's arguments. `tool` is the bare name, without `wirePrefix`.
std::variant<Call, ComputerToolError> decode(QStringView tool, const JSONValue::Object& arguments);

} // namespace velkin::AppActions
