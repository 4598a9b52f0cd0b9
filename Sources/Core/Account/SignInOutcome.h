#pragma once

#include "Core/Account/SignInFailure.h"

#include <variant>

namespace velkin {

// How a sign-in attempt ended.
struct SignInOutcome {
    struct Failed {
        SignInFailure failure = SignInFailure::Failed;
        bool operator==(const Failed&) const = default;
    };
    struct Succeeded {
        bool operator==(const Succeeded&) const = default;
    };
    struct Cancelled {
        bool operator==(const Cancelled&) const = default;
    };

    std::variant<Failed, Succeeded, Cancelled> value;

    bool operator==(const SignInOutcome&) const = default;
};

} // namespace velkin
