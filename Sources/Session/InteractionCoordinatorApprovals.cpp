/*
 * Holds an app action until the user answers, then runs or drops it. askApproval fills the single
 * waiting slot, shows the card and starts the expiry timer. The card's answer, Escape and the
 * expiry all empty that slot through takeApproval, so whichever comes first wins and the rest find
 * nothing. A yes starts a turn with a new generation, and a no leaves a note in the chat.
 */
#include "Session/InteractionCoordinator.h"

#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"

namespace velkin {

void InteractionCoordinator::askApproval(PendingAppApproval pending, std::optional<QUuid> chatID, int generation)
{
    // A run of an older turn cannot put up a card.
    if (generation != m_turnGeneration)
        return;
    m_pendingApproval = HeldApproval { pending, chatID };
    m_dependencies.onApprovalWaitingChanged(true);
    if (auto* card = m_dependencies.approvalCard) {
        card->show(pending.approval, [guard = QPointer(this)](bool allow) {
            if (guard)
                guard->answerApprovalCard(allow);
        });
    }

    if (m_approvalExpiry)
        m_approvalExpiry->cancel();
    CancelToken expiry;
    m_approvalExpiry = expiry;
    // The task keeps its own copies of the token and the approval, because both members may belong
    // to a newer approval when it wakes.
    auto expire = [guard = QPointer(this), sleeper = &m_dependencies.sleeper, limit = m_config.approvalExpiry, expiry,
                      pending]() -> QCoro::Task<void> {
        auto waiting = sleeper->sleep(limit, expiry);
        co_await waiting;
        // Compared whole, so that a stale expiry never drops a newer approval.
        if (!guard || expiry.isCancelled() || !guard->m_pendingApproval
            || guard->m_pendingApproval->pending != pending)
            co_return;
        // The line is stored here, not spoken; the chat gets its note from the call below.
        guard->m_endedHeldApproval = EndedApproval { pending, approvalGoneLine.toString() };
        guard->clearPendingApproval();
    };
    detach(std::move(expire), this, Log::session());
}

std::optional<HeldApproval> InteractionCoordinator::takeApproval()
{
    // The slot is emptied before the card and the callback are told, so anything they set off
    // already sees no approval waiting.
    auto taken = std::exchange(m_pendingApproval, std::nullopt);
    if (!taken)
        return std::nullopt;
    if (m_approvalExpiry)
        m_approvalExpiry->cancel();
    m_approvalExpiry.reset();
    if (auto* card = m_dependencies.approvalCard)
        card->hide();
    m_dependencies.onApprovalWaitingChanged(false);
    return taken;
}

void InteractionCoordinator::clearPendingApproval()
{
    if (const auto taken = takeApproval())
        noteNotSent(taken->chatID);
}

void InteractionCoordinator::noteNotSent(const std::optional<QUuid>& chatID)
{
    if (store())
        store()->appendNote(notSentLine.toString(), chatID);
}

void InteractionCoordinator::answerApprovalCard(bool allow)
{
    // Expired or answered already.
    const auto taken = takeApproval();
    if (!taken)
        return;
    if (allow && !m_dependencies.appActions) {
        // The user said yes, so no refusal is spoken; but nothing can send
        // it, and the chat says so.
        m_endedHeldApproval = EndedApproval { taken->pending, std::nullopt };
        noteNotSent(taken->chatID);
        return;
    }
    m_endedHeldApproval = EndedApproval { taken->pending,
        allow ? std::nullopt : std::optional(declinedLine.toString()) };
    if (allow) {
        runApprovedAction(*taken);
        return;
    }
    if (store())
        store()->appendNote(saidNoLine.toString(), taken->chatID);
    // Cancelling an acting turn leaves the state idle, so the check below then speaks the line,
    // unless a turn observer has begun a new turn at once.
    if (isActing())
        cancelCurrentTurn(std::nullopt);
    // A turn still in progress says what it has to say itself.
    if (m_state.isIdle())
        detach(speakLine(declinedLine.toString(), std::chrono::milliseconds(0)), this, Log::session());
}

// The approved action runs in a turn of its own.
void InteractionCoordinator::runApprovedAction(HeldApproval approval)
{
    // Cancelled before the number is raised, so that the old turn is closed under its own number.
    if (!m_state.isIdle())
        cancelCurrentTurn(std::nullopt);
    // Must follow the cancel, which may just have scheduled a hide that would take the companion
    // away during the action.
    cancelHide();
    showBuddyUnlessAlwaysVisible();
    // With turn 7 current this gives 8, and late work still carrying 7 fails its generation
    // checks.
    const int generation = ++m_turnGeneration;
    m_outcomeForCurrentTurn.reset();
    m_chatIDForCurrentTurn = approval.chatID;
    setState(SessionState::thinking());
    setActivity(BuddyMode::thinking());
    std::optional<QUuid> messageID;
    if (approval.chatID && store())
        messageID = store()->beginAssistantMessage(*approval.chatID);
    const auto apps = m_dependencies.connectedApps().value_or(ConnectedApps {});
    CancelToken cancel;
    m_currentTurn = cancel;
    detach(runApprovedTurn(std::move(approval), messageID, apps, generation, cancel), this, Log::session());
}

QCoro::Task<void> InteractionCoordinator::runApprovedTurn(HeldApproval approval, std::optional<QUuid> messageID,
    ConnectedApps apps, int generation, CancelToken cancel)
{
    QPointer guard(this);
    markActing(generation);
    const PendingAppApproval& pending = approval.pending;
    const AppsRunStart start { AppsRunStart::Approved { pending } };
    // The last count is the number of steps the history already lists as done, so two finished
    // steps pass 2.
    auto running = runApps(pending.goal, start, pending.turnID, apps, QString(), pending.goal, {}, approval.chatID,
        messageID, pending.history.doneList().size(), generation, cancel);
    co_await running;
    if (!guard)
        co_return;
    // After a cancel a newer turn may already be running, and this outcome would land on it.
    if (!cancel.isCancelled())
        m_outcomeForCurrentTurn = TurnOutcome::Replied;
    // Unmarked before the turn is finished, so observers told of the outcome no longer find it
    // acting.
    unmarkActing(generation);
    finishTurn(generation);
}

void InteractionCoordinator::markActing(int generation)
{
    m_actingGeneration = generation;
    m_dependencies.onActingChanged(true);
}

void InteractionCoordinator::unmarkActing(int generation)
{
    // A run of turn 7 that ends late must not clear the mark of turn 8.
    if (m_actingGeneration != generation)
        return;
    m_actingGeneration.reset();
    m_dependencies.onActingChanged(false);
}

} // namespace velkin
