#pragma once

#include "Core/JSON/JSONValue.h"
#include "Core/Suggestions/Suggestion.h"

#include <QDateTime>
#include <QList>
#include <QUuid>

#include <optional>

namespace velkin {

// The cards of one fetch, in the order the server sent them.
struct SuggestionBatch {
    QUuid id;
    // When the store installed it.
    QDateTime checkedAt;
    // When the user first opened its suggestions.
    std::optional<QDateTime> seenAt;
    QList<Suggestion> cards;

    bool operator==(const SuggestionBatch&) const = default;

    // The card with that id, or nothing.
    const Suggestion* card(const QUuid& cardID) const;
    Suggestion* card(const QUuid& cardID);

    JSONValue toJson() const;
    // Throws JSONError.
    static SuggestionBatch fromJson(const JSONValue& json);
};

} // namespace velkin
