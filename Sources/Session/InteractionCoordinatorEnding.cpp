#include "Session/InteractionCoordinator.h"

#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"

namespace velkin {

void InteractionCoordinator::finishTurn(int generation)
{
    // The clean-up of an older turn must not end a newer one.
    if (generation != m_turnGeneration)
        return;
    if (store())
        store()->endTurn();
    m_dependencies.overlay.endHighlight();
    // Closed before, by a cancel: the observers heard it then.
    if (m_state.isIdle())
        return;
    setState(SessionState::idle());
    setActivity(BuddyMode::followingCursor());
    setAudioLevel(0);

    // Dropping a handle does not stop its work: it runs out and its result
    // is discarded. Dropped before the observers hear the outcome, so that
    // an observer may begin the next turn at once.
    m_captureTask.reset();
    m_listeningSetup.reset();
    m_currentTurn.reset();
    const TurnOutcome outcome = std::exchange(m_outcomeForCurrentTurn, std::nullopt).value_or(TurnOutcome::Cancelled);
    for (auto* observer : m_dependencies.turnObservers)
        observer->turnEnded(outcome);
    if (m_turnGeneration != generation || m_dependencies.buddyAlwaysVisible())
        return;

    CancelToken hide;
    m_transientHide = hide;
    auto hideLater = [guard = QPointer(this), sleeper = &m_dependencies.sleeper, delay = m_config.transientHide,
                         hide]() -> QCoro::Task<void> {
        auto waiting = sleeper->sleep(delay, hide);
        co_await waiting;
        if (guard && !hide.isCancelled())
            guard->m_dependencies.overlay.setVisible(false);
    };
    detach(std::move(hideLater), this, Log::session());
}

void InteractionCoordinator::cancelCurrentTurn()
{
    cancelCurrentTurn(std::nullopt);
}

void InteractionCoordinator::cancelCurrentTurn(std::optional<double> returnDuration)
{
    // A walkthrough the user stops is paused, so that "continue" resumes it.
    if (auto active = std::exchange(m_activeWalkthrough, std::nullopt))
        m_pausedWalkthrough = active->runner->paused(m_dependencies.clock.now(), active->chatID);
    if (m_currentTurn)
        m_currentTurn->cancel();
    dropTranscription();
    m_dependencies.microphone.stop();
    m_dependencies.audioPlayer.stopImmediately();
    if (m_annotationClear)
        m_annotationClear->cancel();
    m_dependencies.overlay.endHighlight();
    if (m_dependencies.clickMonitor)
        m_dependencies.clickMonitor->stop();
    m_dependencies.overlay.clearAnnotations();
    auto flyHome = [overlay = &m_dependencies.overlay, returnDuration] { return overlay->returnHome(returnDuration); };
    detach(std::move(flyHome), this, Log::session());
    finishTurn(m_turnGeneration);
}

void InteractionCoordinator::escapePressed()
{
    const bool wasWaiting = isWaitingForApproval();
    if (isActing())
        cancelCurrentTurn(std::nullopt);
    if (wasWaiting)
        answerApprovalCard(false);
}

} // namespace velkin
