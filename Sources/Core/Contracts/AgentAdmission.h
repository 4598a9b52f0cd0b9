#pragma once

#include <QString>

namespace velkin {

// The server's yes to an agent task.
struct AgentAdmission {
    // The language model the agent program is to use for the run.
    QString model;

    bool operator==(const AgentAdmission&) const = default;
};

} // namespace velkin
