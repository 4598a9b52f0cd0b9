#pragma once

#include <QUuid>

namespace velkin {

// Answers an agent's request to run an app action. Called on the main thread.
class AppActionGating {
public:
    virtual ~AppActionGating() = default;

    // The user's answer to the request on which that chat's agent waits.
    virtual void answer(const QUuid& chatID, bool allow) = 0;
};

} // namespace velkin
