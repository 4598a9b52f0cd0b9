#pragma once

#include "Core/JSON/JSONValue.h"

#include <QString>

#include <optional>
#include <variant>

namespace velkin {

// What one model reply of a spoken apps turn asks for.
struct AppsCommand {
    // Finds actions, in one app or in all of them.
    struct Find {
        // A ready app's slug, lower-case.
        std::optional<QString> app;
        // 1 to 200 characters.
        QString query;
        bool operator==(const Find&) const = default;
    };
    // Runs one action.
    struct Run {
        // Upper-case letters, digits and "_".
        QString action;
        JSONValue::Object arguments;
        std::optional<QString> account;
        bool operator==(const Run&) const = default;
    };
    // The task is done; the answer may be empty.
    struct Done {
        QString answer;
        bool operator==(const Done&) const = default;
    };
    // The model cannot go on; what went wrong may be empty.
    struct Stuck {
        QString problem;
        bool operator==(const Stuck&) const = default;
    };

    std::variant<Find, Run, Done, Stuck> value;

    bool operator==(const AppsCommand&) const = default;

    // "find", "run", "done" or "stuck", for the log.
    QString logName() const;
};

// One usable model reply: the words to say first, and the command.
struct AppsStep {
    QString words;
    AppsCommand command;

    bool operator==(const AppsStep&) const = default;
};

} // namespace velkin
