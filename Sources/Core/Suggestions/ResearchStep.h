#pragma once

#include "Core/JSON/JSONValue.h"
#include "Core/Suggestions/ResearchFinding.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace velkin {

// One step of the read-only research that the server plans before it writes
// the day's suggestion cards.
struct ResearchStep {
    // Look up which actions of a connected app match the query.
    struct Find {
        // The app's slug.
        QString app;
        QString query;
        bool operator==(const Find&) const = default;
    };
    // Run one action with these arguments.
    struct Run {
        QString action;
        JSONValue::Object arguments;
        bool operator==(const Run&) const = default;
    };
    // The research is over; its findings in the server's order.
    struct Done {
        QList<ResearchFinding> findings;
        bool operator==(const Done&) const = default;
    };

    std::variant<Find, Run, Done> value;

    bool operator==(const ResearchStep&) const = default;

    // {"find": {app, query}}, {"run": {action, arguments}} or
    // {"done": {findings}}.
    JSONValue toJson() const;
    // The keys are tried in the order "find", "run", "done"; one that does
    // not make a step is passed over. Nothing when none does; never throws.
    static std::optional<ResearchStep> fromJson(const JSONValue& json);
};

} // namespace velkin
