#pragma once

#include "Core/Contracts/ResearchRequest.h"
#include "Core/Contracts/SuggestionRequest.h"
#include "Core/Suggestions/ResearchStep.h"
#include "Core/Suggestions/SuggestionCard.h"
#include "Core/Wozzles/WozzleRosterEntry.h"

#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace velkin {

// The server's side of the daily suggestions. Every operation throws
// AgentServerError.
class SuggestionServer {
public:
    virtual ~SuggestionServer() = default;

    // The new cards, possibly none.
    virtual QCoro::Task<QList<SuggestionCard>> suggestions(SuggestionRequest request) = 0;

    // The card adjusted as the user asked, or nothing when the server offers
    // no revision.
    virtual QCoro::Task<std::optional<SuggestionCard>> revise(SuggestionCard card, QString change,
        WozzleRosterEntry wozzle) = 0;

    // The next research step, or nothing when the research ends or the
    // server offers none.
    virtual QCoro::Task<std::optional<ResearchStep>> research(ResearchRequest request) = 0;
};

} // namespace velkin
