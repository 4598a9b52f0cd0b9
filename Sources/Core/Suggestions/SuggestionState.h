#pragma once

#include "Core/JSON/JSONValue.h"
#include "Core/Suggestions/AnsweredSuggestion.h"
#include "Core/Suggestions/SuggestionBatch.h"
#include "Core/Suggestions/SuggestionMorning.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace velkin {

// Everything the daily suggestions keep: the content of suggestions.json.
// The default value is the empty state.
struct SuggestionState {
    // Absent until a fetch first lands a card.
    std::optional<SuggestionBatch> batch;
    // Newest first.
    QList<AnsweredSuggestion> answered;
    // Whether the suggestions may be shown; false while the welcome tour
    // keeps its first batch hidden.
    bool isRevealed = true;
    // When a batch was last asked for.
    std::optional<QDateTime> lastAttemptAt;
    // Whether that attempt found the server unreachable.
    bool lastAttemptUnreachable = false;
    SuggestionMorning morning;

    bool operator==(const SuggestionState&) const = default;

    // "batch" and "lastAttemptAt" only when present, the rest always.
    JSONValue toJson() const;
    // Every key may be missing or null. Throws JSONError.
    static SuggestionState fromJson(const JSONValue& json);
};

} // namespace velkin
