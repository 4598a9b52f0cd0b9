#pragma once

#include "Core/Contracts/AgentServerError.h"

#include <exception>
#include <optional>

// What a failed call to the agent or app-action server came to, read from
// the exception it threw; any other exception has no reason.
namespace velkin::AgentServerFailure {

std::optional<AgentServerError::Reason> reason(const std::exception_ptr& failure);

bool isSignedOut(const std::exception_ptr& failure);

} // namespace velkin::AgentServerFailure
