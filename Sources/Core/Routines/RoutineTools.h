#pragma once

#include "Core/Computer/ComputerToolDefinition.h"
#include "Core/Computer/ComputerToolError.h"
#include "Core/JSON/JSONValue.h"
#include "Core/Routines/RoutineSchedule.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QUuid>

#include <optional>
#include <variant>

// The four tools through which background agents manage their own routines:
// names, definitions and the strict reading of a call. Both the tool server's
// check and the application's handler read calls with `decode`.
namespace velkin::RoutineTools {

// The tool server's name in the agent program's configuration.
inline constexpr QStringView serverName = u"routines";
// Prefix of a relayed routine call's tool name on the computer socket.
inline constexpr QStringView wirePrefix = u"routines.";
// The argument that makes the helper program serve these tools.
inline constexpr QStringView helperArgument = u"--routines";

inline constexpr QStringView list = u"list_routines";
inline constexpr QStringView create = u"create_routine";
inline constexpr QStringView update = u"update_routine";
inline constexpr QStringView remove = u"delete_routine";

// Characters kept of a title, and the most a task may hold.
inline constexpr qsizetype titleLimit = 60;
inline constexpr qsizetype taskLimit = 2000;

struct CreateCall {
    QString title;
    QString task;
    RoutineSchedule schedule;
    bool operator==(const CreateCall&) const = default;
};

// An absent member leaves that part of the routine as it is.
struct UpdateCall {
    QUuid id;
    std::optional<QString> title;
    std::optional<QString> task;
    std::optional<RoutineSchedule> schedule;
    std::optional<bool> paused;
    bool operator==(const UpdateCall&) const = default;
};

struct DeleteCall {
    QUuid id;
    bool operator==(const DeleteCall&) const = default;
};

struct ListCall {
    bool operator==(const ListCall&) const = default;
};

using Call = std::variant<CreateCall, UpdateCall, DeleteCall, ListCall>;

// The schema of a routine id and of a schedule, shared by the definitions.
const JSONValue& idSchema();
const JSONValue& scheduleSchema();

// list_routines, create_routine, update_routine, delete_routine; built once.
const QList<ComputerToolDefinition>& definitions();

// `tool` is the bare name, without `wirePrefix`.
std::variant<Call, ComputerToolError> decode(QStringView tool, const JSONValue::Object& arguments);

} // namespace velkin::RoutineTools
