#include "Core/Contracts/IntegrationError.h"

namespace velkin {

namespace {

QString describe(IntegrationError::Reason reason)
{
    switch (reason) {
    case IntegrationError::Reason::Unavailable:
        return QStringLiteral("The app can't be connected yet.");
    case IntegrationError::Reason::NotSetUp:
        return QStringLiteral("Connecting apps isn't set up on the server.");
    case IntegrationError::Reason::SignedOut:
        return QStringLiteral("The server refused the sign-in.");
    case IntegrationError::Reason::Unreachable:
        return QStringLiteral("The server couldn't be reached.");
    case IntegrationError::Reason::BadLabel:
        return QStringLiteral("The server refused the account's name.");
    }
    return {};
}

} // namespace

IntegrationError::IntegrationError(Reason reason)
    : Error(describe(reason))
    , m_reason(reason)
{
}

} // namespace velkin
