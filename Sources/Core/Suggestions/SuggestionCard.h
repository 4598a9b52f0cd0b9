#pragma once

#include "Core/Suggestions/SuggestionSource.h"

#include <QString>

#include <optional>

namespace velkin {

// A suggestion card as the server proposes it, before it is tied to one of
// the user's agent chats.
struct SuggestionCard {
    // The proposing agent's name as the server wrote it.
    QString wozzle;
    QString title;
    // The explanation shown on the card.
    QString body;
    // What the agent is asked to do when the user says yes.
    QString task;
    std::optional<SuggestionSource> source;

    bool operator==(const SuggestionCard&) const = default;
};

} // namespace velkin
