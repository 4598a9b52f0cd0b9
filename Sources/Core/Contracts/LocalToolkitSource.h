#pragma once

#include "Core/JSON/JSONValue.h"
#include "Core/Contracts/LocalCallOutcome.h"
#include "Core/Integrations/LocalTool.h"
#include "Core/Integrations/LocalToolkitEntry.h"

#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

namespace velkin {

// The user's local toolkits: custom connectors and the Obsidian vault. Lives
// on the main thread.
class LocalToolkitSource {
public:
    virtual ~LocalToolkitSource() = default;

    // Every local toolkit with its status and tools.
    virtual QList<LocalToolkitEntry> toolkits() const = 0;

    // Calls one tool of a toolkit. Never throws: every failure is an outcome.
    virtual QCoro::Task<LocalCallOutcome> call(QString slug, LocalTool tool, JSONValue::Object arguments) = 0;
};

} // namespace velkin
