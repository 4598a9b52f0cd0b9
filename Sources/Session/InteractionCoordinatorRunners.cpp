/*
 * Carries out the longer runs a reply can start, on screen, in apps or as a walkthrough, and
 * brings their results back into the coordinator. Acting and apps runs hold the assistant message
 * before they start and write its final text from the run's history afterwards. A walkthrough
 * writes no message; it moves between the active and the paused entry instead. After each run the
 * guard is checked before members are touched, since the coordinator may be destroyed during the
 * wait.
 */
#include "Session/InteractionCoordinator.h"

#include "Core/Support/Log.h"

namespace velkin {

namespace {

// Gives a runner something to await when its callback finds the coordinator gone.
QCoro::Task<void> nothing()
{
    co_return;
}

} // namespace

QList<QByteArray> InteractionCoordinator::screenshots(const QList<DisplayCapture>& captures)
{
    QList<QByteArray> images;
    for (const auto& capture : captures)
        images.append(capture.image.jpegData);
    return images;
}

// Every callback holds the coordinator weakly; those of an overtaken turn
// say and show nothing.
RunnerCallbacks InteractionCoordinator::runnerCallbacks(int generation, CancelToken cancel)
{
    const QPointer guard(this);
    RunnerCallbacks callbacks;
    // This task ends once the audio is enqueued, not once it is heard; waitForSpeech covers the
    // playback.
    callbacks.say = [guard, generation, cancel](QString text) {
        return guard ? guard->queueSpeech(std::move(text), generation, cancel) : nothing();
    };
    // Captures the player's address instead of the guard, so the player must outlive these
    // callbacks.
    callbacks.waitForSpeech = [player = &m_dependencies.audioPlayer] { return player->waitUntilFinished(); };
    callbacks.showActing = [guard, generation](QString app) {
        // If a run of generation 4 reports an app after generation 5 has begun, the report is
        // dropped and the newer turn's state stays as it is.
        if (!guard || generation != guard->m_turnGeneration)
            return;
        guard->setState(SessionState::acting(app));
        guard->setActivity(BuddyMode::acting(app));
    };
    return callbacks;
}

WalkthroughCallbacks InteractionCoordinator::walkthroughCallbacks()
{
    const QPointer guard(this);
    WalkthroughCallbacks callbacks;
    // An instruction that cannot be heard is written into the chat.
    callbacks.speak = [guard](QString text) { return guard ? guard->speakText(std::move(text)) : nothing(); };
    callbacks.onStepChanged = [guard](int step) {
        if (guard)
            guard->setState(SessionState::walkthrough(step));
    };
    return callbacks;
}

QCoro::Task<void> InteractionCoordinator::runActing(QString goal, std::optional<ActTarget> target,
    QList<DisplayCapture> captures, QString turnID, QString spoken, std::optional<QUuid> chatID,
    std::optional<QUuid> messageID, int generation, CancelToken cancel)
{
    QPointer guard(this);
    holdPlaceholder(messageID);
    ActRun run { std::move(goal), std::move(target), std::move(captures), std::move(turnID),
        runnerCallbacks(generation, cancel), cancel };
    auto acting = m_dependencies.runners.act(std::move(run));
    const auto result = co_await acting;
    if (!guard)
        co_return;
    // Tells releaseHeldComputerTask that this turn did act. Without it, a turn that began with a
    // held task and ends by asking for confirmation again would have that task ended when the turn
    // closes.
    m_actedInGeneration = generation;
    // A run that asks the user to confirm keeps its computer task for the
    // next turn.
    m_buddyTaskHeld = result.outcome == ActRunResult::Outcome::Confirming;
    qCInfo(Log::session()).noquote() << QStringLiteral("Acting outcome: %1").arg(ActRunResult::toString(result.outcome));
    finishMessage(messageID, chatID, result.history.messageText(spoken, result.ending));
}

// `skippingDone` goes to messageText with the final history. It is 0 for a fresh goal; after an
// answered approval it is the length of the done list the pending action brought along, so 3 if
// three entries were there before the question.
QCoro::Task<void> InteractionCoordinator::runApps(QString goal, AppsRunStart start, QString turnID,
    ConnectedApps apps, QString spoken, QString question, QList<DisplayCapture> captures,
    std::optional<QUuid> chatID, std::optional<QUuid> messageID, qsizetype skippingDone, int generation,
    CancelToken cancel)
{
    QPointer guard(this);
    // A new goal replaces the action that waited for a yes.
    if (std::holds_alternative<AppsRunStart::Fresh>(start.value))
        clearPendingApproval();
    holdPlaceholder(messageID);
    AppsRun run { std::move(goal), std::move(turnID), std::move(start), std::move(apps),
        runnerCallbacks(generation, cancel), m_dependencies.wozzleDispatcher != nullptr,
        [guard, chatID, generation](PendingAppApproval pending) {
            if (guard)
                guard->askApproval(std::move(pending), chatID, generation);
        },
        cancel };
    auto running = m_dependencies.runners.runApps(std::move(run));
    const auto result = co_await running;
    if (!guard)
        co_return;
    qCInfo(Log::session()).noquote() << QStringLiteral("Apps outcome: %1").arg(AppsRunResult::toString(result.outcome));
    // A pending action's own text takes precedence over the run's ending, so the message closes
    // with what awaits an answer.
    const auto ending = result.pending ? std::optional(result.pending->chatText(m_dependencies.appNames)) : result.ending;
    finishMessage(messageID, chatID, result.history.messageText(spoken, ending, skippingDone));
    if (result.outcome == AppsRunResult::Outcome::Capped && m_dependencies.wozzleDispatcher) {
        // Passes on `question`, as `goal` was moved into the run: the transcript for a fresh goal,
        // the pending action's goal after an answer.
        m_dependencies.wozzleDispatcher->handOff(WozzleHandoffRequest { question, screenshots(captures), {},
            WozzleTarget { WozzleTarget::New {} }, std::nullopt, {} });
    }
}

QCoro::Task<void> InteractionCoordinator::runWalkthrough(std::shared_ptr<WalkthroughRunning> runner,
    std::optional<QUuid> chatID, CancelToken cancel)
{
    QPointer guard(this);
    // Stored before the wait because the check afterwards compares runners. If B replaces A
    // meanwhile, the end of A changes neither the active nor the paused entry.
    m_activeWalkthrough = ActiveWalkthrough { runner, chatID };
    auto running = runner->run(cancel);
    const auto outcome = co_await running;
    if (!guard)
        co_return;
    qCInfo(Log::session()).noquote() << QStringLiteral("Walkthrough outcome: %1").arg(outcome.toString());
    // Another walkthrough took over meanwhile: it is not this one's to touch.
    if (!m_activeWalkthrough || m_activeWalkthrough->runner != runner)
        co_return;
    m_activeWalkthrough.reset();
    // Only a finished walkthrough clears the paused entry; any other outcome, a cancel included,
    // stores the runner's paused state with the current time.
    if (outcome.kind == WalkthroughOutcome::Kind::Finished)
        m_pausedWalkthrough.reset();
    else
        m_pausedWalkthrough = runner->paused(m_dependencies.clock.now(), chatID);
}

// Kept through the end of the turn while it is still empty, for the run to
// finish.
void InteractionCoordinator::holdPlaceholder(const std::optional<QUuid>& messageID)
{
    if (messageID && store())
        store()->holdPlaceholder(*messageID);
}

// Can run twice for one message: actOnReply writes the spoken words first, then an acting or apps
// run writes the text that includes its history. Without a store or either id, nothing is written.
void InteractionCoordinator::finishMessage(const std::optional<QUuid>& messageID, const std::optional<QUuid>& chatID,
    const QString& text)
{
    if (messageID && chatID && store())
        store()->finishAssistantMessage(*messageID, *chatID, text);
}

} // namespace velkin
