#pragma once

#include "Core/Contracts/SuggestionServer.h"

#include <QList>

#include <exception>

namespace velkin {

// Gives `cards` for every request, `revision` for every revise and the
// research steps of `plan` one per call (then nothing), or throws `failure`
// (an AgentServerError in most tests).
class FakeSuggestionServer final : public SuggestionServer {
public:
    struct Revision {
        SuggestionCard card;
        QString change;
        WozzleRosterEntry wozzle;
        bool operator==(const Revision&) const = default;
    };

    QList<SuggestionCard> cards;
    std::optional<SuggestionCard> revision;
    QList<ResearchStep> plan;
    std::exception_ptr failure;
    QList<SuggestionRequest> requests;
    QList<Revision> revisions;
    QList<ResearchRequest> researchRequests;

    QCoro::Task<QList<SuggestionCard>> suggestions(SuggestionRequest request) override;
    QCoro::Task<std::optional<SuggestionCard>> revise(SuggestionCard card, QString change,
        WozzleRosterEntry wozzle) override;
    QCoro::Task<std::optional<ResearchStep>> research(ResearchRequest request) override;
};

} // namespace velkin
