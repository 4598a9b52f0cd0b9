#pragma once

#include "Core/Support/Error.h"

#include <variant>

namespace velkin {

// Why the computer relay could not listen.
class ComputerRelayError : public Error {
public:
    // Making, binding, protecting or listening on the socket failed.
    struct CannotListen {
        int error = 0;
        bool operator==(const CannotListen&) const = default;
    };
    // The socket's path is empty or longer than a socket address holds.
    struct PathTooLong {
        bool operator==(const PathTooLong&) const = default;
    };
    // The socket's folder is not a folder of this user's, or cannot be made
    // private to them.
    struct UnsafeFolder {
        int error = 0;
        bool operator==(const UnsafeFolder&) const = default;
    };

    using Reason = std::variant<CannotListen, PathTooLong, UnsafeFolder>;

    explicit ComputerRelayError(Reason reason);

    const Reason& reason() const { return m_reason; }

private:
    Reason m_reason;
};

} // namespace velkin
