#pragma once

#include "Core/Integrations/AppActionApproval.h"

#include <QString>
#include <QStringList>

#include <variant>

namespace velkin {

// What running an app action came to.
struct AppActionOutcome {
    // The action ran (`ok`) or failed; the text, written for the model, is
    // what it returned or why it failed.
    struct Result {
        bool ok = false;
        QString text;
        bool operator==(const Result&) const = default;
    };
    // The action changes something: after the user's yes, run it again with
    // `approved`.
    struct NeedsApproval {
        AppActionApproval approval;
        bool operator==(const NeedsApproval&) const = default;
    };
    // The app has several accounts and none was named: run it again with one.
    struct NeedsAccount {
        QString app;
        QStringList accounts;
        bool operator==(const NeedsAccount&) const = default;
    };
    struct NotConnected {
        QString app;
        bool operator==(const NotConnected&) const = default;
    };
    struct Reconnect {
        QString app;
        bool operator==(const Reconnect&) const = default;
    };
    struct NotSetUp {
        bool operator==(const NotSetUp&) const = default;
    };

    std::variant<Result, NeedsApproval, NeedsAccount, NotConnected, Reconnect, NotSetUp> value;

    bool operator==(const AppActionOutcome&) const = default;
};

} // namespace velkin
