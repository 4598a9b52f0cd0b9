#include "TestSupport/FakeSuggestionServer.h"

namespace velkin {

QCoro::Task<QList<SuggestionCard>> FakeSuggestionServer::suggestions(SuggestionRequest request)
{
    requests.append(std::move(request));
    if (failure)
        std::rethrow_exception(failure);
    // A copy: co_return moves from a member it is given.
    co_return QList<SuggestionCard>(cards);
}

QCoro::Task<std::optional<ResearchStep>> FakeSuggestionServer::research(ResearchRequest request)
{
    researchRequests.append(std::move(request));
    if (failure)
        std::rethrow_exception(failure);
    if (plan.isEmpty())
        co_return std::nullopt;
    co_return plan.takeFirst();
}

QCoro::Task<std::optional<SuggestionCard>> FakeSuggestionServer::revise(SuggestionCard card, QString change, WozzleRosterEntry wozzle)
{
    Revision asked { std::move(card), std::move(change), std::move(wozzle) };
    revisions.append(std::move(asked));
    if (failure)
        std::rethrow_exception(failure);
    // A copy: co_return moves from a member it is given.
    co_return std::optional<SuggestionCard>(revision);
}

} // namespace velkin
