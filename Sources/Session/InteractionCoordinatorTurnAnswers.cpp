#include "Session/InteractionCoordinator.h"

#include "Core/Attachments/AttachmentPolicy.h"

namespace velkin {

// The suggestion card on screen: an answer goes to the card and ends the
// turn unrecorded; without one, the exchange is recorded in a new chat.
QCoro::Task<bool> InteractionCoordinator::answerHeldSuggestion(VoiceTurn& turn)
{
    if (const auto answer = ResponseTags::suggestionAnswer(turn.parsed.tags)) {
        m_dependencies.onSuggestionAnswer(*answer, turn.heldSuggestion->id);
        QPointer guard(this);
        const bool heard = co_await waitUntilHeard(turn);
        if (guard && heard)
            setOutcome(turn, TurnOutcome::Replied);
        co_return false;
    }
    if (!store())
        co_return true;
    const auto chatID = store()->appendUser(AttachmentPolicy::transcriptText(turn.transcript, turn.attachments),
        ChatTurnTarget::newChat());
    if (chatID) {
        turn.chatID = chatID;
        m_chatIDForCurrentTurn = chatID;
        turn.userMessageID = store()->lastMessageID(*chatID, ConversationMessage::Role::User);
        turn.assistantMessageID = store()->beginAssistantMessage(*chatID);
    }
    co_return true;
}

// The app action that waited for the user's yes when the turn began.
QCoro::Task<bool> InteractionCoordinator::answerHeldApproval(VoiceTurn& turn)
{
    const HeldApproval held = *turn.heldApproval;
    const auto answer = ResponseTags::approvalAnswer(turn.parsed.tags);
    const bool isStillWaiting = m_pendingApproval && m_pendingApproval->pending == held.pending;

    if (!isStillWaiting) {
        if (!answer || turn.isHold)
            co_return true;
        if (m_endedHeldApproval && m_endedHeldApproval->pending == held.pending) {
            // Declined on its card or timed out: that is what the user hears.
            if (const auto line = m_endedHeldApproval->line) {
                auto ending = endWithLine(turn, *line, *line);
                co_return co_await ending;
            }
            co_return true;
        }
        // Replaced or dropped meanwhile: whatever the reply says, nothing was
        // sent, and the chat says so.
        noteNotSent(held.chatID);
        co_return true;
    }
    if (turn.isHold)
        co_return true;
    if (!answer) {
        clearPendingApproval();
        co_return true;
    }
    const auto taken = takeApproval();
    if (*answer == ApprovalVoiceAnswer::No) {
        auto ending = endWithLine(turn, declinedLine.toString(), declinedLine.toString());
        co_return co_await ending;
    }
    if (!m_dependencies.appActions) {
        noteNotSent(taken->chatID);
        co_return false;
    }

    QPointer guard(this);
    const bool isReady = co_await beginActingRun(turn);
    if (!guard)
        co_return false;
    if (!isReady) {
        // Taken but never run: the chat tells the user it wasn't sent.
        noteNotSent(taken->chatID);
        co_return false;
    }
    const PendingAppApproval& pending = taken->pending;
    const AppsRunStart start = *answer == ApprovalVoiceAnswer::Yes
        ? AppsRunStart { AppsRunStart::Approved { pending } }
        : AppsRunStart { AppsRunStart::Changed { pending, turn.transcript } };
    auto running = runApps(pending.goal, start, pending.turnID, turn.offers.connectedApps.value_or(ConnectedApps {}),
        turn.parsed.spokenText, pending.goal, turn.captures, turn.chatID, turn.assistantMessageID,
        pending.history.doneList().size(), turn.generation, turn.cancel);
    co_await running;
    if (guard)
        endActingRun(turn);
    co_return false;
}

// Ends the turn with a fixed line after the reply's own words: the
// assistant message shows `message`, which holds the line, so the line is
// never noted a second time.
QCoro::Task<bool> InteractionCoordinator::endWithLine(VoiceTurn& turn, QString message, QString line)
{
    QPointer guard(this);
    co_await waitForSpeechTask(turn);
    if (!guard)
        co_return false;
    finishMessage(turn.assistantMessageID, turn.chatID, message);
    auto speaking = speakWithoutNote(line);
    co_await speaking;
    if (guard && !turn.isCancelled())
        setOutcome(turn, TurnOutcome::Replied);
    co_return false;
}

} // namespace velkin
