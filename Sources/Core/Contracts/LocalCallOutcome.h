#pragma once

#include <QString>

#include <variant>

namespace velkin {

// What a call of a local tool came to.
struct LocalCallOutcome {
    // The tool ran (`ok`) or failed, with its text.
    struct Result {
        bool ok = false;
        QString text;
        bool operator==(const Result&) const = default;
    };
    // The toolkit needs the user to sign in first.
    struct SignIn {
        bool operator==(const SignIn&) const = default;
    };
    // The toolkit did not answer.
    struct Unreachable {
        bool operator==(const Unreachable&) const = default;
    };

    std::variant<Result, SignIn, Unreachable> value;

    bool operator==(const LocalCallOutcome&) const = default;
};

} // namespace velkin
