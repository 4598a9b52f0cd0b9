#include "Core/Contracts/WozzleEngineError.h"

namespace velkin {

namespace {

QString describe(const WozzleEngineError::Reason& reason)
{
    if (const auto* failed = std::get_if<WozzleEngineError::LaunchFailed>(&reason))
        return QStringLiteral("The agent program didn't start: ") + failed->reason;
    return QStringLiteral("No agent program is available.");
}

} // namespace

WozzleEngineError::WozzleEngineError(Reason reason)
    : Error(describe(reason))
    , m_reason(std::move(reason))
{
}

} // namespace velkin
