#pragma once

#include "Core/JSON/JSONValue.h"
#include "Core/Suggestions/SuggestionAnswer.h"
#include "Core/Suggestions/SuggestionCard.h"
#include "Core/Suggestions/SuggestionSource.h"

#include <QString>
#include <QUuid>

#include <optional>

namespace velkin {

// One stored suggestion card of one of the user's agents, with the user's
// answer and the unsent texts of its two answer fields.
struct Suggestion {
    QUuid id;
    // The agent chat the card belongs to.
    QUuid wozzleChatID;
    // The agent's name as the request for cards sent it.
    QString wozzleName;
    QString title;
    QString body;
    QString task;
    std::optional<SuggestionSource> source;
    // Absent while the card waits for an answer.
    std::optional<SuggestionAnswer> answer;
    // What the user has typed so far into the reason-for-no field.
    QString noDraft;
    // What the user has typed so far into the adjust field.
    QString adjustDraft;

    bool operator==(const Suggestion&) const = default;

    // The card as the server knows it, named by `wozzleName`.
    SuggestionCard card() const;

    // "source" and "answer" only when present; both drafts always.
    JSONValue toJson() const;
    // Both drafts are required. Throws JSONError.
    static Suggestion fromJson(const JSONValue& json);
};

} // namespace velkin
