#pragma once

#include "Core/Account/Account.h"

#include <QString>

namespace velkin {

// What a redeemed sign-in ticket gives: the bearer token and whose it is.
struct SignedInSession {
    QString token;
    Account account;

    bool operator==(const SignedInSession&) const = default;
};

} // namespace velkin
