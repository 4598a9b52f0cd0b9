#pragma once

#include "Core/JSON/JSONValue.h"

#include <QString>

#include <optional>

namespace velkin {

// A run's question about using the computer, and the user's answer.
struct ComputerPermission {
    enum class State { Asking, Allowed, Denied };

    State state = State::Asking;
    // The app the run wants to act in, when the request named one.
    std::optional<QString> app;
    // The number of progress lines the run had when the user answered.
    std::optional<qint64> lineIndex;

    bool operator==(const ComputerPermission&) const = default;

    static QString toString(State state);
    static std::optional<State> stateFromString(QStringView text);

    JSONValue toJson() const;
    static ComputerPermission fromJson(const JSONValue& json);
};

} // namespace velkin
