#include "Core/Account/SignInFailure.h"

namespace velkin {

QString message(SignInFailure failure)
{
    switch (failure) {
    case SignInFailure::Failed:
    case SignInFailure::Expired:
        return QStringLiteral("Couldn\u2019t sign in. Try again.");
    case SignInFailure::ServerUnreachable:
        return QStringLiteral("Can\u2019t reach Velkin\u2019s server.");
    case SignInFailure::NotConfigured:
        return QStringLiteral("Sign-in isn\u2019t set up on the server yet.");
    }
    return {};
}

} // namespace velkin
