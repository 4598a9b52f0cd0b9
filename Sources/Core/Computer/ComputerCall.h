#pragma once

#include "Core/JSON/JSONValue.h"

#include <QString>

namespace velkin {

// One tool call sent over the computer socket.
struct ComputerCall {
    // The run's session token.
    QString token;
    // A computer tool's bare name, or an app-action or routine tool's name
    // behind "apps." or "routines.".
    QString tool;
    JSONValue::Object arguments;

    bool operator==(const ComputerCall&) const = default;

    JSONValue toJson() const;
    // All three members are required; others are ignored. Throws JSONError.
    static ComputerCall fromJson(const JSONValue& json);
};

} // namespace velkin
