#pragma once

#include "Core/Integrations/PendingAppApproval.h"

#include <QUuid>

#include <optional>

namespace velkin {

// An app action waiting for the user's yes, with the chat of the turn whose
// run asked for it.
struct HeldApproval {
    PendingAppApproval pending;
    std::optional<QUuid> chatID;

    bool operator==(const HeldApproval&) const = default;
};

} // namespace velkin
