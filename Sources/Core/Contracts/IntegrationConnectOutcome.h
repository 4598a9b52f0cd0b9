#pragma once

#include "Core/Contracts/IntegrationError.h"

#include <variant>

namespace velkin {

// How connecting an app ended.
struct IntegrationConnectOutcome {
    // The connect call failed; no page was shown.
    struct Failed {
        IntegrationError::Reason error = IntegrationError::Reason::Unreachable;
        bool operator==(const Failed&) const = default;
    };
    // The sign-in page ended on the success callback.
    struct Connected {
        bool operator==(const Connected&) const = default;
    };
    // The page was closed, failed, or ended without success.
    struct NotConnected {
        bool operator==(const NotConnected&) const = default;
    };

    std::variant<Failed, Connected, NotConnected> value;

    bool operator==(const IntegrationConnectOutcome&) const = default;
};

} // namespace velkin
