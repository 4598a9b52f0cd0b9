#include "Core/Wozzles/ComputerPermissionPolicy.h"

namespace velkin::ComputerPermissionPolicy {

ComputerPermissionDecision decide(bool alwaysAllow, const std::optional<ComputerPermission>& current, bool isPending)
{
    if (alwaysAllow)
        return ComputerPermissionDecision::Allow;
    if (!current)
        return ComputerPermissionDecision::Ask;
    switch (current->state) {
    case ComputerPermission::State::Allowed:
        return ComputerPermissionDecision::Allow;
    case ComputerPermission::State::Denied:
        return ComputerPermissionDecision::Deny;
    case ComputerPermission::State::Asking:
        break;
    }
    // Join the question on screen; nobody waits on an old one, so ask again.
    return isPending ? ComputerPermissionDecision::Wait : ComputerPermissionDecision::Ask;
}

} // namespace velkin::ComputerPermissionPolicy
