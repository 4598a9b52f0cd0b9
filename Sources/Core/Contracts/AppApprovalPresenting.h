#pragma once

#include "Core/Integrations/AppActionApproval.h"

#include <functional>

namespace velkin {

// The card that asks the user to allow an app action during a voice turn.
// Called on the main thread.
class AppApprovalPresenting {
public:
    virtual ~AppApprovalPresenting() = default;

    // Shows the card; `answer` runs on the main thread with true to allow.
    virtual void show(const AppActionApproval& approval, std::function<void(bool)> answer) = 0;

    virtual void hide() = 0;
};

} // namespace velkin
