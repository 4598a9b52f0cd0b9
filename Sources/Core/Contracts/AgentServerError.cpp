#include "Core/Contracts/AgentServerError.h"

namespace velkin {

namespace {

struct Describe {
    QString operator()(const AgentServerError::Rejected& rejected) const
    {
        return QStringLiteral("The server refused the request (status %1).").arg(rejected.status);
    }
    QString operator()(const AgentServerError::SignedOut&) const
    {
        return QStringLiteral("The server refused the sign-in.");
    }
    QString operator()(const AgentServerError::Unreachable&) const
    {
        return QStringLiteral("The server couldn't be reached.");
    }
};

} // namespace

AgentServerError::AgentServerError(Reason reason)
    : Error(std::visit(Describe {}, reason))
    , m_reason(reason)
{
}

} // namespace velkin
