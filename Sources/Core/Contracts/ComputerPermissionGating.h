#pragma once

#include <QUuid>

namespace velkin {

// Answers an agent's request to use the computer. Called on the main thread.
class ComputerPermissionGating {
public:
    virtual ~ComputerPermissionGating() = default;

    // True allows the agent of that chat to use the computer, false denies.
    virtual void answer(const QUuid& chatID, bool allow) = 0;
};

} // namespace velkin
