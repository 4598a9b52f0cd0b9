#pragma once

#include "Core/Account/Account.h"

#include <variant>

namespace velkin {

// Whether the stored session still holds, as the server sees it.
struct SessionCheck {
    // The server accepted the token and named the account.
    struct Confirmed {
        Account account;
        bool operator==(const Confirmed&) const = default;
    };
    // The server refused the token.
    struct SignedOut {
        bool operator==(const SignedOut&) const = default;
    };
    // No usable answer; never a reason to sign the user out.
    struct Offline {
        bool operator==(const Offline&) const = default;
    };

    std::variant<Confirmed, SignedOut, Offline> value;

    bool operator==(const SessionCheck&) const = default;
};

} // namespace velkin
