#include "Session/InteractionCoordinator.h"

#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"

#include <exception>

namespace velkin {

// One voice or typed turn, from its transcript to the acted-on reply. Every
// way out runs the same clean-ups: the release of a computer task the turn
// did not use, then the close of the turn, which does nothing once a newer
// turn has begun.
QCoro::Task<void> InteractionCoordinator::runTurn(int generation, std::optional<QString> typedText,
    CancelToken cancel)
{
    QPointer guard(this);
    VoiceTurn turn = snapshot(generation, std::move(typedText), cancel);
    std::exception_ptr unexpected;
    try {
        auto stages = runStages(turn);
        co_await stages;
    } catch (...) {
        unexpected = std::current_exception();
    }
    if (guard) {
        releaseHeldComputerTask(turn);
        finishTurn(generation);
    }
    if (unexpected)
        std::rethrow_exception(unexpected);
}

VoiceTurn InteractionCoordinator::snapshot(int generation, std::optional<QString> typedText, CancelToken cancel) const
{
    VoiceTurn turn;
    turn.generation = generation;
    turn.cancel = std::move(cancel);
    turn.typedText = std::move(typedText);
    turn.heldComputerTask = m_buddyTaskHeld;
    turn.attachments = m_attachmentsForCurrentTurn;
    turn.note = m_noteForCurrentTurn;
    turn.chatTarget = m_chatTargetForCurrentTurn;
    turn.actTarget = m_actTargetForCurrentTurn;
    turn.heldApproval = m_heldApprovalForCurrentTurn;
    if (!turn.heldApproval)
        turn.heldSuggestion = m_heldSuggestionForCurrentTurn;
    return turn;
}

QCoro::Task<void> InteractionCoordinator::runStages(VoiceTurn& turn)
{
    bool goesOn = co_await takeTranscript(turn);
    if (!goesOn)
        co_return;
    goesOn = co_await tryEarlyExits(turn);
    if (!goesOn)
        co_return;
    writeUserMessage(turn);
    goesOn = co_await takeScreenshots(turn);
    if (!goesOn)
        co_return;
    goesOn = co_await buildPrompt(turn);
    if (!goesOn)
        co_return;
    auto streaming = streamReply(turn, *turn.request);
    goesOn = co_await streaming;
    if (!goesOn)
        co_return;
    goesOn = co_await readDocumentIfAsked(turn);
    if (!goesOn)
        co_return;
    co_await actOnReply(turn);
}

void InteractionCoordinator::setOutcome(const VoiceTurn& turn, TurnOutcome outcome)
{
    // A turn that was closed by a cancel, or overtaken, must not decide how
    // the next one goes.
    if (turn.generation == m_turnGeneration && !m_state.isIdle())
        m_outcomeForCurrentTurn = outcome;
}

// A computer task kept for a confirmation that this turn did not give ends.
void InteractionCoordinator::releaseHeldComputerTask(const VoiceTurn& turn)
{
    if (!turn.heldComputerTask || m_actedInGeneration == turn.generation)
        return;
    m_buddyTaskHeld = false;
    if (auto* driver = m_dependencies.computerDriver)
        detach(driver->endTask(ComputerActor::buddy()), this, Log::session());
}

QCoro::Task<void> InteractionCoordinator::fail(VoiceTurn& turn)
{
    setOutcome(turn, TurnOutcome::Failed);
    auto speaking = speakErrorLine(turn.chatID);
    co_await speaking;
}

} // namespace velkin
