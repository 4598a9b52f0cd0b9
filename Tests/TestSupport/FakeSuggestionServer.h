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

    QCoro::Task<QList<SuggestionCard>> suggestions(SuggestionRequest request) override
    {
        requests.append(std::move(request));
        if (failure)
            std::rethrow_exception(failure);
        // A copy: co_return moves from a member it is given.
        co_return QList<SuggestionCard>(cards);
    }

    QCoro::Task<std::optional<SuggestionCard>> revise(SuggestionCard card, QString change,
        WozzleRosterEntry wozzle) override
    {
        Revision asked { std::move(card), std::move(change), std::move(wozzle) };
        revisions.append(std::move(asked));
        if (failure)
            std::rethrow_exception(failure);
        // A copy: co_return moves from a member it is given.
        co_return std::optional<SuggestionCard>(revision);
    }

    QCoro::Task<std::optional<ResearchStep>> research(ResearchRequest request) override
    {
        researchRequests.append(std::move(request));
        if (failure)
            std::rethrow_exception(failure);
        if (plan.isEmpty())
            co_return std::nullopt;
        co_return plan.takeFirst();
    }
};

} // namespace velkin
