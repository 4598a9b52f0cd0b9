#include "Connectors/OAuthError.h"

namespace velkin {

namespace {

// A plain account of the case for logs and for callers that show the error
// as it is; the connector management words the cases for the user itself.
QString describe(const OAuthError::Case& failure)
{
    return std::visit([](const auto& value) -> QString {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, OAuthError::Failed>)
            return value.message;
        else if constexpr (std::is_same_v<T, OAuthError::NoRegistration>)
            return QStringLiteral("The sign-in server does not register new apps.");
        else if constexpr (std::is_same_v<T, OAuthError::NoPKCE>)
            return QStringLiteral("The sign-in server does not support a secure sign-in.");
        else if constexpr (std::is_same_v<T, OAuthError::Cancelled>)
            return QStringLiteral("The sign-in was cancelled.");
        else if constexpr (std::is_same_v<T, OAuthError::TimedOut>)
            return QStringLiteral("The sign-in did not finish in time.");
        else if constexpr (std::is_same_v<T, OAuthError::StateMismatch>)
            return QStringLiteral("The sign-in came back with an answer that was not ours.");
        else
            return QStringLiteral("The sign-in server refused to renew the sign-in.");
    }, failure);
}

} // namespace

OAuthError::OAuthError(Case failure)
    : Error(describe(failure))
    , m_case(std::move(failure))
{
}

} // namespace velkin
