#pragma once

#include "Core/JSON/JSONValue.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <variant>

namespace velkin {

// The user's answer on a suggestion card.
struct SuggestionAnswer {
    // Approved: the card's task went to its agent.
    struct Yes {
        QDateTime at;
        bool operator==(const Yes&) const = default;
    };
    // Declined, with the reason the user typed, if any.
    struct No {
        QDateTime at;
        std::optional<QString> reason;
        bool operator==(const No&) const = default;
    };

    std::variant<Yes, No> value;

    bool operator==(const SuggestionAnswer&) const = default;

    QDateTime at() const;
    bool isYes() const { return std::holds_alternative<Yes>(value); }

    // {"yes": {"at"}} or {"no": {"at", "reason"?}}.
    JSONValue toJson() const;
    // Exactly one of the two keys; others beside it are ignored. Throws
    // JSONError.
    static SuggestionAnswer fromJson(const JSONValue& json);
};

} // namespace velkin
