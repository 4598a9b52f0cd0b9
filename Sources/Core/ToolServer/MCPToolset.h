#pragma once

#include "Core/Computer/ComputerToolDefinition.h"
#include "Core/JSON/JSONValue.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace velkin {

// Which tools one instance of the MCP tool server offers, and how their names
// travel on the computer socket.
struct MCPToolset {
    enum class Kind {
        // The nine computer tools, under their own names.
        Computer,
        // The connected-app tools, behind "apps.".
        Apps,
        // The routine tools, behind "routines.".
        Routines,
    };

    Kind kind = Kind::Computer;

    bool operator==(const MCPToolset&) const = default;

    // "--routines" anywhere wins over "--apps" anywhere; an argument counts
    // only when it is exactly the word, and anything else is ignored.
    static MCPToolset from(const QStringList& arguments);

    const QList<ComputerToolDefinition>& definitions() const;
    // "velkin-computer", "velkin-apps" or "velkin-routines".
    QString serverName() const;
    QString wireName(QStringView tool) const;
    // The decoder's refusal, or nothing when the call is usable.
    std::optional<QString> check(QStringView tool, const JSONValue::Object& arguments) const;
};

} // namespace velkin
