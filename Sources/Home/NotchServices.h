#pragma once

#include "Core/Attachments/AttachmentLoading.h"
#include "Core/Contracts/AppActionGating.h"
#include "Core/Contracts/ComputerPermissionGating.h"
#include "Core/Contracts/RoutineActing.h"
#include "Core/Contracts/SuggestionActing.h"
#include "Core/Contracts/TurnSubmitting.h"
#include "Core/Contracts/WozzleDispatching.h"

#include <memory>

namespace velkin {

// The services the notch model hands work to, set once by the composition
// root. The weak ones are the turn coordinator, the agent runner and the
// others that hold the model themselves; one that is gone counts as absent.
// Every use tolerates absence and then skips its call.
struct NotchServices {
    // Typed turns and cancelling the turn in progress.
    std::weak_ptr<TurnSubmitting> submitter;
    // Images for the composer's draft, within the attachment limits.
    std::shared_ptr<AttachmentLoading> attachmentLoader;
    // An agent's routines on its profile page.
    std::shared_ptr<RoutineActing> routines;
    // Messages to agents, stops and retries.
    std::weak_ptr<WozzleDispatching> wozzleDispatcher;
    // The user's answers to an agent's computer-use and app-action requests.
    std::weak_ptr<ComputerPermissionGating> computerGate;
    std::weak_ptr<AppActionGating> appActionGate;
    // Answers to suggestion cards.
    std::weak_ptr<SuggestionActing> suggestionActions;
};

} // namespace velkin
