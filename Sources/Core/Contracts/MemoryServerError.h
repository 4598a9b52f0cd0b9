#pragma once

#include "Core/Support/Error.h"

#include <variant>

namespace velkin {

// Why a memory call failed. The holders decide what to show or do; the
// message is for logs only.
class MemoryServerError : public Error {
public:
    // A status with no case of its own, or a success whose body was unusable.
    struct Rejected {
        int status = 0;
        bool operator==(const Rejected&) const = default;
    };
    // The server refused the session.
    struct SignedOut {
        bool operator==(const SignedOut&) const = default;
    };
    // No HTTP answer.
    struct Unreachable {
        bool operator==(const Unreachable&) const = default;
    };
    // The memory is full.
    struct Full {
        bool operator==(const Full&) const = default;
    };
    // The server's copy moved on from the revision the change was based on.
    struct Changed {
        bool operator==(const Changed&) const = default;
    };
    // Too many requests.
    struct Limit {
        bool operator==(const Limit&) const = default;
    };

    using Reason = std::variant<Rejected, SignedOut, Unreachable, Full, Changed, Limit>;

    explicit MemoryServerError(Reason reason);

    const Reason& reason() const { return m_reason; }

    bool operator==(const MemoryServerError& other) const { return m_reason == other.m_reason; }

private:
    Reason m_reason;
};

} // namespace velkin
