#include "Agents/SuggestionPreparer.h"

#include "Core/Contracts/AgentServerError.h"
#include "Core/DailySuggestions/MorningRules.h"
#include "Core/DailySuggestions/SuggestionStore.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Suggestions/ResearchRules.h"
#include "Core/Support/ErrorText.h"
#include "Core/Support/Log.h"
#include "Core/Support/Text.h"

#include <QPointer>

namespace velkin {

SuggestionPreparer::SuggestionPreparer(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
{
}

SuggestionPreparer::~SuggestionPreparer() = default;

std::optional<SharedTask<void>> SuggestionPreparer::refresh(bool forced)
{
    SuggestionStore& store = m_dependencies.store;
    const Calendar calendar = m_dependencies.calendar();
    store.settleMorning(calendar);
    if (m_refreshing || (!forced && m_dependencies.homeTourRunning()))
        return std::nullopt;
    const QDateTime now = m_dependencies.clock.now();
    const bool hasWozzles = !m_dependencies.chats.wozzles().isEmpty();
    if (!SuggestionRules::isDue(store.state(), now, m_dependencies.conditions(), hasWozzles, forced, calendar))
        return std::nullopt;
    SuggestionRequest request = SuggestionRules::request(m_dependencies.chats.chats(),
        SuggestionRules::requestHistory(store.state(), now), now, calendar.timeZone());
    store.noteAttempt();
    auto run = [preparer = QPointer(this), request = std::move(request), forced]() -> QCoro::Task<void> {
        if (preparer)
            co_await preparer->fetch(request, forced);
    };
    const SharedTask<void> fetching = SharedTask<void>::start(std::move(run));
    // A fetch that never waited is over already.
    if (fetching.isFinished())
        return fetching;
    m_refreshing = fetching;
    return fetching;
}

std::optional<SharedTask<void>> SuggestionPreparer::requestFirst()
{
    m_dependencies.store.setRevealed(false);
    return refresh(true);
}

void SuggestionPreparer::reveal()
{
    m_dependencies.store.setRevealed(true);
}

QCoro::Task<void> SuggestionPreparer::fetch(SuggestionRequest request, bool forced)
{
    QPointer guard(this);
    const QList<ResearchFinding> found = co_await research(request, forced);
    if (!guard)
        co_return;
    if (!mayGoOn(forced)) {
        m_refreshing.reset();
        co_return;
    }
    request.found = found;
    const std::shared_ptr<SuggestionServer> server = m_dependencies.server;
    try {
        const QList<SuggestionCard> cards = co_await server->suggestions(request);
        if (!guard)
            co_return;
        land(cards, request, forced);
    } catch (const std::exception& error) {
        qCWarning(Log::agents()).noquote() << QStringLiteral("Suggestions: %1").arg(errorText(std::current_exception()));
        const auto* serverError = dynamic_cast<const AgentServerError*>(&error);
        if (guard && serverError && std::holds_alternative<AgentServerError::Unreachable>(serverError->reason()))
            m_dependencies.store.noteUnreachable();
    }
    if (guard)
        m_refreshing.reset();
}

QCoro::Task<QList<ResearchFinding>> SuggestionPreparer::research(SuggestionRequest request, bool forced)
{
    const std::shared_ptr<SuggestionResearching> researcher = m_dependencies.researcher;
    if (!researcher || !m_dependencies.apps)
        co_return {};
    QPointer guard(this);
    const std::optional<ConnectedApps> apps = co_await m_dependencies.apps();
    if (!guard || !apps || apps->ready.isEmpty())
        co_return {};
    QList<WozzleRosterEntry> wozzles;
    for (const SuggestionWozzleContext& context : request.wozzles)
        wozzles.append({ context.name, context.job, {} });
    auto keepGoing = [guard, forced] { return guard && guard->mayGoOn(forced); };
    const QList<ConnectedApps::App> offered = apps->ready.first(std::min(apps->ready.size(), ResearchRules::maximumApps));
    auto researching = researcher->research(offered, wozzles, request.localTime, request.timeZone, keepGoing);
    co_return co_await researching;
}

bool SuggestionPreparer::mayGoOn(bool forced) const
{
    const SuggestionRules::Conditions conditions = m_dependencies.conditions();
    return conditions.enabled && conditions.signedIn && conditions.pastOnboarding
        && (forced || !m_dependencies.homeTourRunning());
}

void SuggestionPreparer::land(const QList<SuggestionCard>& cards, const SuggestionRequest& request, bool forced)
{
    QList<Suggestion> landed;
    for (const SuggestionCard& card : cards) {
        const QString wanted = card.wozzle.toLower();
        const auto context = std::find_if(request.wozzles.cbegin(), request.wozzles.cend(),
            [&](const SuggestionWozzleContext& candidate) { return candidate.name.toLower() == wanted; });
        if (context == request.wozzles.cend() || !profile(context->chatID))
            continue;
        landed.append({ .id = QUuid::createUuid(),
            .wozzleChatID = context->chatID,
            .wozzleName = context->name,
            .title = card.title,
            .body = card.body,
            .task = card.task,
            .source = card.source });
    }
    if (landed.isEmpty())
        return;
    m_dependencies.store.replaceBatch(std::move(landed));
    if (!forced && MorningRules::isMorning(m_dependencies.clock.now(), m_dependencies.calendar()))
        m_dependencies.store.armHello();
}

void SuggestionPreparer::approve(const QUuid& cardID)
{
    const std::optional<Suggestion> card = m_dependencies.store.card(cardID);
    if (!card || card->answer || !profile(card->wozzleChatID))
        return;
    m_dependencies.store.answer(cardID, { SuggestionAnswer::Yes { m_dependencies.clock.now() } });
    if (const auto dispatcher = m_dependencies.dispatcher.lock()) {
        dispatcher->send(SuggestionRules::taskText(*card, m_dependencies.appNames), {}, {}, card->wozzleChatID,
            WozzleRunOrigin::Suggestion);
    }
}

void SuggestionPreparer::decline(const QUuid& cardID, std::optional<QString> reason)
{
    const QString trimmed = Text::trimmedWhitespaceAndNewlines(reason.value_or(QString()));
    const std::optional<QString> kept
        = trimmed.isEmpty() ? std::nullopt : std::optional(SuggestionRules::clip(trimmed, SuggestionRules::reasonLimit));
    m_dependencies.store.answer(cardID, { SuggestionAnswer::No { m_dependencies.clock.now(), kept } });
}

QCoro::Task<bool> SuggestionPreparer::revise(QUuid cardID, QString change)
{
    const QString trimmed = Text::trimmedWhitespaceAndNewlines(change);
    if (trimmed.isEmpty())
        co_return false;
    const std::optional<Suggestion> card = m_dependencies.store.card(cardID);
    const std::optional<WozzleProfile> wozzle = card ? profile(card->wozzleChatID) : std::nullopt;
    if (!wozzle)
        co_return false;
    const QString name = SuggestionRules::sentName(wozzle->name);
    SuggestionCard sent = card->card();
    sent.wozzle = name;
    const std::shared_ptr<SuggestionServer> server = m_dependencies.server;
    QPointer guard(this);
    const WozzleRosterEntry entry { name, wozzle->job, {} };
    std::optional<SuggestionCard> revised;
    try {
        auto revising = server->revise(sent, Text::prefixCharacters(trimmed, changeLimit), entry);
        revised = co_await revising;
    } catch (const std::exception&) {
        qCWarning(Log::agents()).noquote() << QStringLiteral("Suggestion revision: %1").arg(errorText(std::current_exception()));
        co_return false;
    }
    if (!guard || !revised)
        co_return false;
    m_dependencies.store.applyRevision(cardID, *revised);
    co_return true;
}

std::optional<WozzleProfile> SuggestionPreparer::profile(const QUuid& chatID) const
{
    const std::optional<Chat> chat = m_dependencies.chats.chat(chatID);
    return chat ? chat->wozzle : std::nullopt;
}

} // namespace velkin
