/*
 * Starts turns from typed text and holds helpers that turns share. submitText ends a running turn,
 * openTurn copies the state the new turn will work with, and startTurn runs it detached under a
 * fresh cancel token. The copies are taken before the turn runs, so later changes to cards or
 * targets do not reach it.
 */
#include "Session/InteractionCoordinator.h"

#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"
#include "Core/Support/Text.h"

#include <QSet>

namespace velkin {

void InteractionCoordinator::submitText(const QString& text, const QList<ImageAttachment>& attachments)
{
    const QString trimmed = Text::trimmedWhitespaceAndNewlines(text);
    if (trimmed.isEmpty())
        return;
    // Comes before the readiness test, so text that ends up blocked still cancels the turn that
    // was running.
    if (!m_state.isIdle())
        cancelCurrentTurn(std::nullopt);
    if (!m_dependencies.isReadyToType()) {
        m_dependencies.onBlocked();
        return;
    }
    m_attachmentsForCurrentTurn = attachments;
    // The strokes of an earlier spoken turn are not what this text is about.
    m_strokesForCurrentTurn.clear();
    const int generation = openTurn();
    setState(SessionState::thinking());
    setActivity(BuddyMode::thinking());
    // Captured at submission, and before startTurn, because the turn looks for this task when it
    // needs the pictures.
    m_captureTask = startCapture();
    startTurn(generation, trimmed);
}

int InteractionCoordinator::openTurn()
{
    cancelHide();
    showBuddyUnlessAlwaysVisible();
    const int generation = ++m_turnGeneration;
    beginChatTurn();
    m_outcomeForCurrentTurn.reset();
    m_noteForCurrentTurn = m_dependencies.turnNote();
    m_actTargetForCurrentTurn = m_dependencies.actTarget();
    // Read beside the listening; a read left from an earlier turn is let go.
    m_appContextTask = readsAppContext() ? std::optional(startReadingAppContext()) : std::nullopt;
    return generation;
}

void InteractionCoordinator::beginChatTurn()
{
    m_chatTargetForCurrentTurn = store() ? store()->startTurn() : ChatTurnTarget::newChat();
    m_chatIDForCurrentTurn.reset();
    m_heldSuggestionForCurrentTurn = m_dependencies.suggestionOnScreen();
    // A copy, since the pending approval may change while the turn is still running.
    m_heldApprovalForCurrentTurn = m_pendingApproval;
}

void InteractionCoordinator::startTurn(int generation, std::optional<QString> typedText)
{
    CancelToken cancel;
    // Copies of a token share one state: cancelling the member reaches the turn that holds the
    // other copy.
    m_currentTurn = cancel;
    auto turn = [guard = QPointer(this), generation, typedText = std::move(typedText), cancel]() -> QCoro::Task<void> {
        if (!guard)
            co_return;
        auto running = guard->runTurn(generation, typedText, cancel);
        co_await running;
    };
    detach(std::move(turn), this, Log::session());
}

EarlierExchange InteractionCoordinator::earlierExchange(const QUuid& chatID,
    const QList<std::optional<QUuid>>& excluding) const
{
    QSet<QUuid> ids;
    for (const auto& id : excluding) {
        if (id)
            ids.insert(*id);
    }
    // Without a store or a chat the search runs over an empty list.
    const auto chat = store() ? store()->chat(chatID) : std::nullopt;
    return EarlierExchange::find(chat ? chat->messages : QList<ConversationMessage>(), ids, m_lastTurnAttachments);
}

// More than a query: a pause that is no longer live is removed when it is asked for.
std::optional<PausedWalkthrough> InteractionCoordinator::livePausedWalkthrough()
{
    if (!m_pausedWalkthrough)
        return std::nullopt;
    if (m_pausedWalkthrough->isLive(m_dependencies.clock.now()))
        return m_pausedWalkthrough;
    m_pausedWalkthrough.reset();
    return std::nullopt;
}

} // namespace velkin
