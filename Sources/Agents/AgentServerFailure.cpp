/*
 * Recovers a typed reason from a captured exception by rethrowing and catching it here.
 */
#include "Agents/AgentServerFailure.h"

namespace velkin::AgentServerFailure {

// `failure` must not be null, because rethrowing a null pointer is undefined.
std::optional<AgentServerError::Reason> reason(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const AgentServerError& error) {
        return error.reason();
    } catch (...) {
        return std::nullopt;
    }
}

bool isSignedOut(const std::exception_ptr& failure)
{
    const auto why = reason(failure);
    return why && std::holds_alternative<AgentServerError::SignedOut>(*why);
}

} // namespace velkin::AgentServerFailure
