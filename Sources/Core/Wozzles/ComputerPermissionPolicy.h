#pragma once

#include "Core/Wozzles/ComputerPermission.h"

#include <optional>

namespace velkin {

enum class ComputerPermissionDecision { Allow, Deny, Ask, Wait };

namespace ComputerPermissionPolicy {

// The decision for one computer-use request of a run. `alwaysAllow` is the
// user's standing choice; `current` the run's recorded answer; `isPending`
// whether a question of this chat already waits on screen (it counts only
// while the record still asks).
ComputerPermissionDecision decide(bool alwaysAllow, const std::optional<ComputerPermission>& current, bool isPending);

} // namespace ComputerPermissionPolicy

} // namespace velkin
