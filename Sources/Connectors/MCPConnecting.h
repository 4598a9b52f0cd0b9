#pragma once

#include "Core/JSON/JSONValue.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <vector>

namespace velkin {

// The running link to one custom connector, as the connector hub uses it.
// Failures are MCPError.
class MCPConnecting {
public:
    virtual ~MCPConnecting() = default;

    // The connector's tool descriptions, in the server's order.
    virtual QCoro::Task<std::vector<JSONValue>> listTools() = 0;

    // The `result` object of one tools/call.
    virtual QCoro::Task<JSONValue> callTool(QString name, JSONValue::Object arguments) = 0;

    // Final; never fails.
    virtual QCoro::Task<void> close() = 0;
};

} // namespace velkin
