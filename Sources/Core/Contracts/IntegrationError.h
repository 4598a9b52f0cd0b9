#pragma once

#include "Core/Support/Error.h"

namespace velkin {

// Why a settings call for connected apps failed. The Integrations page
// chooses the words the user sees; the message is for logs only.
class IntegrationError : public Error {
public:
    enum class Reason {
        // The app cannot be connected yet.
        Unavailable,
        // Connecting apps is not set up on the server.
        NotSetUp,
        // The server refused the user's sign-in.
        SignedOut,
        // No answer, or an answer that cannot be used.
        Unreachable,
        // The server refused the account's label.
        BadLabel,
    };

    explicit IntegrationError(Reason reason);

    Reason reason() const { return m_reason; }

    bool operator==(const IntegrationError& other) const { return m_reason == other.m_reason; }

private:
    Reason m_reason;
};

} // namespace velkin
