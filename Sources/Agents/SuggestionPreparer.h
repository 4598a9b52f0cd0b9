#pragma once

#include "Core/Contracts/SuggestionActing.h"
#include "Core/Contracts/SuggestionRequest.h"
#include "Core/Contracts/SuggestionResearching.h"
#include "Core/Contracts/SuggestionServer.h"
#include "Core/Contracts/WozzleDispatching.h"
#include "Core/DailySuggestions/SuggestionRules.h"
#include "Core/Integrations/AppNames.h"
#include "Core/Integrations/ConnectedApps.h"
#include "Core/Support/Calendar.h"
#include "Core/Support/Clock.h"
#include "Core/Support/SharedTask.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace velkin {

class ChatStore;
class SuggestionStore;

// Fetches the day's suggestion cards when a batch is due (after a read-only
// research in the connected apps, when any are offered), lands the cards
// that belong to a living agent in the store and arms the morning greeting
// for a batch that lands in the morning; and carries out the user's answers:
// a yes hands the card's task to its agent, a no records the reason, an
// adjustment asks the server for a revised card. At most one fetch runs.
// Main thread only.
class SuggestionPreparer final : public QObject, public SuggestionActing {
    Q_OBJECT
public:
    struct Dependencies {
        SuggestionStore& store;
        ChatStore& chats;
        std::shared_ptr<SuggestionServer> server;
        // Absent: a yes only records the answer.
        std::weak_ptr<WozzleDispatching> dispatcher;
        std::function<SuggestionRules::Conditions()> conditions;
        std::function<bool()> homeTourRunning;
        // The connected apps offered for research; absent or nothing: none.
        std::function<QCoro::Task<std::optional<ConnectedApps>>()> apps;
        // Absent: no research.
        std::shared_ptr<SuggestionResearching> researcher;
        // The display names of connected apps, for a card's source line.
        const AppNames& appNames;
        const Clock& clock;
        std::function<Calendar()> calendar = &Calendar::system;
    };

    // Characters of a requested change sent to the server.
    static constexpr qsizetype changeLimit = 400;

    explicit SuggestionPreparer(Dependencies dependencies, QObject* parent = nullptr);
    ~SuggestionPreparer() override;

    // Starts a fetch when one is due; what runs it, or nothing. Every call
    // first settles the morning's bookkeeping.
    std::optional<SharedTask<void>> refresh(bool forced);
    // The welcome tour's first batch: fetched at once, kept hidden.
    std::optional<SharedTask<void>> requestFirst();
    void reveal();

    // SuggestionActing
    void approve(const QUuid& cardID) override;
    void decline(const QUuid& cardID, std::optional<QString> reason) override;
    QCoro::Task<bool> revise(QUuid cardID, QString change) override;

private:
    QCoro::Task<void> fetch(SuggestionRequest request, bool forced);
    QCoro::Task<QList<ResearchFinding>> research(SuggestionRequest request, bool forced);
    void land(const QList<SuggestionCard>& cards, const SuggestionRequest& request, bool forced);
    bool mayGoOn(bool forced) const;
    // The agent chat's profile, while the chat exists and is an agent's.
    std::optional<WozzleProfile> profile(const QUuid& chatID) const;

    Dependencies m_dependencies;
    std::optional<SharedTask<void>> m_refreshing;
};

} // namespace velkin
