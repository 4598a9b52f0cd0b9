#pragma once

#include "Core/Contracts/AgentServerError.h"
#include "Core/Contracts/SuggestionServer.h"
#include "HTTP/HTTPRequest.h"
#include "Providers/ServerTransport.h"

#include <QUrl>

#include <memory>

namespace velkin {

// The Velkin server's side of the daily suggestions: a batch of cards, the
// revision of one card and the next step of the research before a batch.
// Failures are AgentServerError, except for a request body that cannot be
// written (JSONError, nothing sent). Every date of a request is written as
// wall-clock time in the request's time zone with its offset.
class SuggestionClient final : public SuggestionServer {
public:
    explicit SuggestionClient(std::shared_ptr<const ServerTransport> transport);

    QCoro::Task<QList<SuggestionCard>> suggestions(SuggestionRequest request) override;
    QCoro::Task<std::optional<SuggestionCard>> revise(SuggestionCard card, QString change,
        WozzleRosterEntry wozzle) override;
    QCoro::Task<std::optional<ResearchStep>> research(ResearchRequest request) override;

    static HTTPRequest suggestionsRequest(const QUrl& baseURL, const SuggestionRequest& request);
    static HTTPRequest reviseRequest(const QUrl& baseURL, const SuggestionCard& card, const QString& change,
        const WozzleRosterEntry& wozzle);
    static HTTPRequest researchRequest(const QUrl& baseURL, const ResearchRequest& request);

private:
    std::shared_ptr<const ServerTransport> m_transport;
};

} // namespace velkin
