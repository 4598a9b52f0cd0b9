#pragma once

#include "Core/Support/Error.h"

#include <QString>

#include <variant>

namespace velkin {

// Why the engine failed to start a run of the agent program.
class WozzleEngineError : public Error {
public:
    // The start failed; `reason` says why ("signed out", or the system's
    // description of the launch failure).
    struct LaunchFailed {
        QString reason;
        bool operator==(const LaunchFailed&) const = default;
    };
    // No agent program is available.
    struct Missing {
        bool operator==(const Missing&) const = default;
    };

    using Reason = std::variant<LaunchFailed, Missing>;

    explicit WozzleEngineError(Reason reason);

    const Reason& reason() const { return m_reason; }

    bool operator==(const WozzleEngineError& other) const { return m_reason == other.m_reason; }

private:
    Reason m_reason;
};

} // namespace velkin
