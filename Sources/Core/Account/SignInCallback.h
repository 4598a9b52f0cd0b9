#pragma once

#include "Core/Account/SignInOutcome.h"

#include <QString>
#include <QStringView>
#include <QUrl>

#include <variant>

namespace velkin {

// The reading of the address on which the web sign-in page came back to the
// application: a one-time ticket to redeem, or the end of the attempt.
struct SignInCallback {
    struct Ticket {
        QString ticket;
        bool operator==(const Ticket&) const = default;
    };
    struct Finished {
        SignInOutcome outcome;
        bool operator==(const Finished&) const = default;
    };

    std::variant<Ticket, Finished> value;

    bool operator==(const SignInCallback&) const = default;

    // The application's own URL scheme, on which the server ends the page.
    static constexpr QStringView scheme = u"velkin";

    // Never fails: anything malformed or unexpected (another scheme, no query,
    // an unknown host, a state other than `expectedState`, no ticket) ends the
    // attempt as failed. Only an expired attempt is believed without a
    // matching state. The host is compared in the link's own letter case
    // ("velkin://SIGNED-IN?…" fails), which a QUrl would not keep.
    static SignInCallback parse(const QString& link, const QString& expectedState);
};

} // namespace velkin
