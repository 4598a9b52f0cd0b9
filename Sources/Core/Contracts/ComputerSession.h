#pragma once

#include <QUuid>

namespace velkin {

// The agent run that a computer session token belongs to.
struct ComputerSession {
    // The agent's chat.
    QUuid chatID;
    // The reply message that carries the run's record.
    QUuid messageID;

    bool operator==(const ComputerSession&) const = default;
};

} // namespace velkin
