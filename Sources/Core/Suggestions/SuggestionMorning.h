#pragma once

#include "Core/JSON/JSONValue.h"

#include <QDateTime>
#include <QUuid>

#include <optional>

namespace velkin {

// The bookkeeping of the morning greeting.
struct SuggestionMorning {
    // The batch the greeting is armed for: waiting to be shown, or showing.
    std::optional<QUuid> helloBatchID;
    // The batch whose greeting the user dismissed, not yet counted.
    std::optional<QUuid> dismissedBatchID;
    // Consecutive mornings whose greeting was dismissed, as stored.
    qint64 ignoredMornings = 0;
    // Until then no greeting shows and no daily batch is fetched.
    std::optional<QDateTime> restUntil;
    // The start of the last morning whose bookkeeping was settled.
    std::optional<QDateTime> settledMorning;

    bool operator==(const SuggestionMorning&) const = default;

    // "ignoredMornings" always, the rest when present.
    JSONValue toJson() const;
    // Every key may be missing. Throws JSONError.
    static SuggestionMorning fromJson(const JSONValue& json);
};

} // namespace velkin
