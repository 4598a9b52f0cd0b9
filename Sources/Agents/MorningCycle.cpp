#include "Agents/MorningCycle.h"

#include "Core/DailySuggestions/SuggestionRules.h"
#include "Core/DailySuggestions/SuggestionStore.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"

#include <QPointer>

namespace velkin {

MorningCycle::MorningCycle(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
{
}

MorningCycle::~MorningCycle() = default;

void MorningCycle::tick()
{
    const std::optional<SharedTask<void>> fetching = m_dependencies.refresh();
    evaluate();
    if (!fetching)
        return;
    auto evaluateAfter = [cycle = QPointer(this), fetch = *fetching]() -> QCoro::Task<void> {
        co_await fetch;
        if (cycle)
            cycle->evaluate();
    };
    detach(std::move(evaluateAfter), this, Log::agents());
}

void MorningCycle::evaluate()
{
    SuggestionStore& store = m_dependencies.store;
    const HelloSurroundings surroundings = m_dependencies.surroundings();
    if (surroundings.isSuggestionsOpen && store.batch()) {
        store.markSeen();
        store.noteOpened();
    }
    const QList<Chat> chats = m_dependencies.chats.chats();
    const QList<Suggestion> pending = SuggestionRules::pending(store.batch(), chats);
    const HelloDecision decision = MorningRules::helloDecision(store.state(), pending.size(),
        m_dependencies.clock.now(), m_dependencies.calendar(), surroundings, m_shown.has_value());
    const bool shows = decision == HelloDecision::Show
        || (decision == HelloDecision::ShowUnlessQuiet && !m_dependencies.isQuiet());
    const std::optional<MorningHello> hello = shows && store.batch()
        ? MorningRules::hello(store.batch()->id, pending, chats, m_dependencies.firstName())
        : std::nullopt;
    if (!hello) {
        hide();
        return;
    }
    m_shown = hello;
    m_dependencies.present(hello);
    if (m_chimedBatchID != hello->batchID) {
        m_chimedBatchID = hello->batchID;
        if (!m_dependencies.isSpeechMuted())
            m_dependencies.chime();
    }
}

void MorningCycle::showMe()
{
    m_dependencies.store.endHello(false);
    hide();
    m_dependencies.openSuggestions();
}

void MorningCycle::dismiss()
{
    m_dependencies.store.endHello(true);
    hide();
}

void MorningCycle::suggestionsSwitched(bool on)
{
    if (on)
        m_dependencies.store.endRest();
    tick();
}

void MorningCycle::hide()
{
    if (!m_shown)
        return;
    m_shown.reset();
    m_dependencies.present(std::nullopt);
}

} // namespace velkin
