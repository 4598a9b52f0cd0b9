#pragma once

#include <QString>

#include <variant>

namespace velkin {

// Why the scheduler refused to make or change a routine. Counts cover only
// the signed-in account's routines, paused ones included.
struct RoutineChangeError {
    // The agent already has the most routines one agent may have.
    struct TooManyForWozzle {
        QString name;
        bool operator==(const TooManyForWozzle&) const = default;
    };
    // No routine with that id for the current account (in that chat).
    struct NotFound {
        bool operator==(const NotFound&) const = default;
    };
    // Nobody is signed in.
    struct SignedOut {
        bool operator==(const SignedOut&) const = default;
    };
    // The account already has the most routines it may have.
    struct TooMany {
        bool operator==(const TooMany&) const = default;
    };

    std::variant<TooManyForWozzle, NotFound, SignedOut, TooMany> reason;

    bool operator==(const RoutineChangeError&) const = default;

    // The case and its payload, for logs: "tooManyForWozzle(Scout)", "notFound".
    QString description() const;
};

} // namespace velkin
