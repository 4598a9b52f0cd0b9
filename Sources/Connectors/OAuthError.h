#pragma once

#include "Core/Support/Error.h"

#include <QString>

#include <variant>

namespace velkin {

// The one error of every OAuth operation. Only `Failed` carries a message;
// the connector management words the other cases for the user.
class OAuthError : public Error {
public:
    struct Failed {
        QString message;
        bool operator==(const Failed&) const = default;
    };
    // A client is needed and the server has no registration endpoint.
    struct NoRegistration {
        bool operator==(const NoRegistration&) const = default;
    };
    // The server lists code challenge methods without "S256".
    struct NoPKCE {
        bool operator==(const NoPKCE&) const = default;
    };
    // The browser came back without a code.
    struct Cancelled {
        bool operator==(const Cancelled&) const = default;
    };
    // No browser redirect arrived within the wait.
    struct TimedOut {
        bool operator==(const TimedOut&) const = default;
    };
    // The redirect carried no state, or another one than was sent.
    struct StateMismatch {
        bool operator==(const StateMismatch&) const = default;
    };
    // The token endpoint refused a refresh (status 400 or 401).
    struct Rejected {
        bool operator==(const Rejected&) const = default;
    };

    using Case = std::variant<Failed, NoRegistration, NoPKCE, Cancelled, TimedOut, StateMismatch, Rejected>;

    OAuthError(Case failure);

    static OAuthError failed(QString message) { return OAuthError(Failed { std::move(message) }); }

    const Case& failure() const { return m_case; }

    template<typename T>
    bool is() const { return std::holds_alternative<T>(m_case); }

    template<typename T>
    const T* as() const { return std::get_if<T>(&m_case); }

    bool operator==(const OAuthError& other) const { return m_case == other.m_case; }

private:
    Case m_case;
};

} // namespace velkin
