#pragma once

#include "Core/Support/Error.h"

#include <variant>

namespace velkin {

// Why an agent, app-action or suggestion call to the server failed. The
// callers choose the words the user sees; the message is for logs only.
class AgentServerError : public Error {
public:
    // The server answered, but not with a usable success.
    struct Rejected {
        int status = 0;
        bool operator==(const Rejected&) const = default;
    };
    // The server refused the user's sign-in.
    struct SignedOut {
        bool operator==(const SignedOut&) const = default;
    };
    // No usable answer: no connection, a time-out, a failure below HTTP.
    struct Unreachable {
        bool operator==(const Unreachable&) const = default;
    };

    using Reason = std::variant<Rejected, SignedOut, Unreachable>;

    explicit AgentServerError(Reason reason);

    const Reason& reason() const { return m_reason; }

    bool operator==(const AgentServerError& other) const { return m_reason == other.m_reason; }

private:
    Reason m_reason;
};

} // namespace velkin
