#pragma once

#include <QString>

#include <variant>

namespace velkin {

// The state of one local toolkit as the rest of the system shows it.
struct LocalToolStatus {
    // Cannot be used; the reason is shown to the user.
    struct Failed {
        QString reason;
        bool operator==(const Failed&) const = default;
    };
    // A check of the connection is running.
    struct Checking {
        bool operator==(const Checking&) const = default;
    };
    // A sign-in for this server is running.
    struct SigningIn {
        bool operator==(const SigningIn&) const = default;
    };
    // Connected; its tools are listed.
    struct Ready {
        bool operator==(const Ready&) const = default;
    };
    // The server needs the user to sign in first.
    struct SignIn {
        bool operator==(const SignIn&) const = default;
    };
    // The server refused the saved API key.
    struct TokenRejected {
        bool operator==(const TokenRejected&) const = default;
    };

    std::variant<Failed, Checking, SigningIn, Ready, SignIn, TokenRejected> value;

    template<typename Case>
    bool is() const
    {
        return std::holds_alternative<Case>(value);
    }

    bool operator==(const LocalToolStatus&) const = default;
};

} // namespace velkin
