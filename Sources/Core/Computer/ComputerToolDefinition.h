#pragma once

#include "Core/JSON/JSONValue.h"

#include <QString>

namespace velkin {

// One agent tool as the model sees it. The computer, app-action and routine
// tool sets all describe their tools with it.
struct ComputerToolDefinition {
    QString name;
    // One line written for the model.
    QString description;
    // A JSON schema object built with ComputerTools::schema.
    JSONValue inputSchema;

    // The definition as listed in a tools/list reply: exactly "name",
    // "description" and "inputSchema".
    JSONValue json() const
    {
        return JSONValue::object({
            { QStringLiteral("name"), name },
            { QStringLiteral("description"), description },
            { QStringLiteral("inputSchema"), inputSchema },
        });
    }

    bool operator==(const ComputerToolDefinition&) const = default;
};

} // namespace velkin
