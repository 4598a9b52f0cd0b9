#include "Core/Account/AccountDeletionCopy.h"

namespace velkin::AccountDeletionCopy {

QString failure(AccountDeletionFailure failure)
{
    switch (failure) {
    case AccountDeletionFailure::Unreachable:
        return QStringLiteral(
            "Couldn't delete your account. Velkin's server didn't answer. Try again in a moment.");
    case AccountDeletionFailure::Integrations:
        return QStringLiteral("Couldn't delete your account. Some connected apps couldn't be removed, so your "
                              "account wasn't deleted; others may already be disconnected. Try again in a moment.");
    case AccountDeletionFailure::SignedOut:
        return QStringLiteral("Couldn't delete your account. Your session ended before Velkin's server could delete "
                              "it, so your account wasn't deleted. Sign in and try again.");
    }
    return {};
}

} // namespace velkin::AccountDeletionCopy
