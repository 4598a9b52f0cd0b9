#pragma once

#include "Core/JSON/JSONValue.h"

#include <QString>

#include <optional>

namespace velkin {

// One callable tool of a local toolkit.
struct LocalTool {
    // What agents and voice turns pass to run it; unique within its toolkit.
    QString action;
    // The tool's own name as its server knows it; a tool call sends this.
    QString toolName;
    QString title;
    // The server's description, or empty.
    QString description;
    // The input schema as compact JSON text.
    QString inputs;
    // Tools that do more than read need the user's approval before each call.
    bool readOnly = false;

    bool operator==(const LocalTool&) const = default;

    // One tool description of an MCP tools/list answer as a tool named
    // `action`; nothing when the description has no usable "name".
    static std::optional<LocalTool> make(const QString& action, const JSONValue& tool);
};

} // namespace velkin
