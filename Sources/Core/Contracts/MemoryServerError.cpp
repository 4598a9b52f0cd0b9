#include "Core/Contracts/MemoryServerError.h"

namespace velkin {

namespace {

struct DescribeMemoryError {
    QString operator()(const MemoryServerError::Rejected& rejected) const
    {
        return QStringLiteral("The server refused the memory request (status %1).").arg(rejected.status);
    }
    QString operator()(const MemoryServerError::SignedOut&) const
    {
        return QStringLiteral("The server refused the sign-in.");
    }
    QString operator()(const MemoryServerError::Unreachable&) const
    {
        return QStringLiteral("The server couldn't be reached.");
    }
    QString operator()(const MemoryServerError::Full&) const { return QStringLiteral("The memory is full."); }
    QString operator()(const MemoryServerError::Changed&) const
    {
        return QStringLiteral("The memory changed on the server.");
    }
    QString operator()(const MemoryServerError::Limit&) const
    {
        return QStringLiteral("Too many memory requests.");
    }
};

} // namespace

MemoryServerError::MemoryServerError(Reason reason)
    : Error(std::visit(DescribeMemoryError {}, reason))
    , m_reason(reason)
{
}

} // namespace velkin
