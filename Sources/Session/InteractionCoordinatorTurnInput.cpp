/*
 * Takes a turn from its first words to the point where a prompt can be built: it gets the
 * transcript, lets agents and paused walkthroughs take the words over, writes the user's message
 * and collects the screenshots. Results travel in the VoiceTurn, while the capture task is shared
 * through the coordinator. The steps that return a bool answer true to go on and false once the
 * turn has ended, whether it was cancelled, failed or was fully handled. After a wait they check
 * that the coordinator still exists and that the turn still runs, because both can change while a
 * coroutine is suspended.
 */
#include "Session/InteractionCoordinator.h"

#include "Core/Attachments/AttachmentPolicy.h"
#include "Core/Contracts/ScreenUnseen.h"
#include "Core/Prompting/TurnIntent.h"
#include "Core/Support/ErrorText.h"
#include "Core/Support/Log.h"
#include "Core/Support/Text.h"

namespace velkin {

// Typed text is taken as it is, since submitText trims it before the turn starts. Spoken words are
// trimmed here, so a transcript of nothing but spaces ends the turn as Empty and not as a failure.
QCoro::Task<bool> InteractionCoordinator::takeTranscript(VoiceTurn& turn)
{
    QPointer guard(this);
    if (turn.typedText) {
        turn.transcript = *turn.typedText;
    } else {
        if (!m_listeningSetup)
            co_return false;
        // A local handle keeps the wait independent of the member, which may be reset or replaced
        // while this coroutine is suspended.
        const auto setup = m_listeningSetup->task;
        std::exception_ptr failure;
        try {
            const auto session = co_await setup;
            auto finishing = session->finish();
            const QString text = co_await finishing;
            turn.transcript = Text::trimmedWhitespaceAndNewlines(text);
        } catch (...) {
            // C++ forbids co_await inside a catch handler, and fail() has to be awaited, so the
            // exception is carried out of the block first.
            failure = std::current_exception();
        }
        // Tested before the failure, so a transcription that broke off because its turn was
        // cancelled ends without an error line.
        if (!guard || turn.isCancelled())
            co_return false;
        if (failure) {
            qCCritical(Log::session()).noquote()
                << QStringLiteral("Transcription failed: %1").arg(errorText(failure));
            co_await fail(turn);
            co_return false;
        }
    }
    if (turn.isCancelled())
        co_return false;
    if (turn.transcript.isEmpty()) {
        setOutcome(turn, TurnOutcome::Empty);
        co_return false;
    }
    qCInfo(Log::session()).noquote() << QStringLiteral("Transcript: %1").arg(Log::privateText(turn.transcript));
    // The composer's images went with this spoken turn.
    if (!turn.typedText && !turn.attachments.isEmpty())
        m_dependencies.clearPendingAttachments();
    // followUpWithAgent reads this flag, so the transcript has to be taken before the early exits
    // are tried.
    turn.isHold = TurnIntent::isHold(turn.transcript);
    co_return true;
}

// An answer to an agent's card, "continue" to a paused walkthrough, or a
// follow-up in an agent's chat is handled to the end here.
QCoro::Task<bool> InteractionCoordinator::tryEarlyExits(VoiceTurn& turn)
{
    QPointer guard(this);
    // A held approval or suggestion has first claim on the words: they then reach neither an
    // agent's card nor a paused walkthrough. The check for an agent's chat further down does not
    // depend on this.
    const bool holdsNothing = !turn.heldApproval && !turn.heldSuggestion;
    if (holdsNothing && !m_heldSuggestionForCurrentTurn && !turn.heldComputerTask) {
        auto checking = answeredWozzleCard(turn.transcript, turn.chatTarget);
        const bool answered = co_await checking;
        if (!guard)
            co_return false;
        if (answered) {
            setOutcome(turn, TurnOutcome::Replied);
            co_return false;
        }
    }
    if (holdsNothing) {
        // An expired pause is dropped by livePausedWalkthrough, so a late "continue" falls through
        // and is treated like other words.
        if (auto paused = livePausedWalkthrough(); paused && TurnIntent::isContinue(turn.transcript)) {
            auto resuming = resumeWalkthrough(turn, std::move(*paused));
            co_return co_await resuming;
        }
    }
    if (m_dependencies.wozzleDispatcher && store()) {
        if (const auto agentChatID = store()->wozzleChatID(turn.chatTarget)) {
            auto following = followUpWithAgent(turn, *agentChatID);
            co_return co_await following;
        }
    }
    co_return true;
}

// Answers false on each path, because the walkthrough takes the place of an ordinary reply and
// nothing is left for the turn to do.
QCoro::Task<bool> InteractionCoordinator::resumeWalkthrough(VoiceTurn& turn, PausedWalkthrough paused)
{
    QPointer guard(this);
    // Cleared before the first wait so that the same pause cannot be picked up twice; the copy in
    // `paused` is what gets put back when there are no pictures to resume with.
    m_pausedWalkthrough.reset();
    // The words go to the walkthrough's own chat, wherever the turn was routed.
    if (store())
        turn.chatID = store()->appendUser(turn.transcript,
            paused.chatID ? ChatTurnTarget::chat(*paused.chatID) : turn.chatTarget);
    m_chatIDForCurrentTurn = turn.chatID;
    if (!m_captureTask)
        co_return false;
    auto capturing = awaitCaptures(turn);
    const auto captures = co_await capturing;
    if (!guard || turn.isCancelled())
        co_return false;
    // Both tests are needed: for a screen that cannot be seen awaitCaptures gives an empty list,
    // not nullopt, and only the flag tells that apart from a capture that worked.
    if (!captures || turn.screenUnseen) {
        // Still there for the next "continue".
        m_pausedWalkthrough = paused;
        co_await fail(turn);
        co_return false;
    }
    const QDateTime now = m_dependencies.clock.now();
    const auto newTurnAt = paused.needsNewTurn(now) ? std::optional(now) : std::nullopt;
    const WalkthroughStart start { WalkthroughStart::Resumed { paused, *captures, newTurnAt } };
    auto runner = m_dependencies.runners.walkthrough(start, walkthroughCallbacks());
    auto running = runWalkthrough(std::move(runner), turn.chatID, turn.cancel);
    co_await running;
    if (guard)
        setOutcome(turn, TurnOutcome::Replied);
    co_return false;
}

// Sends the words to the agent and ends the turn, hence false on each path. A hold is not passed
// on and counts as Empty.
QCoro::Task<bool> InteractionCoordinator::followUpWithAgent(VoiceTurn& turn, QUuid agentChatID)
{
    if (turn.isHold) {
        setOutcome(turn, TurnOutcome::Empty);
        co_return false;
    }
    QPointer guard(this);
    // Without screenshots rather than not at all.
    QList<DisplayCapture> captures;
    if (m_captureTask) {
        const auto task = *m_captureTask;
        // Awaited directly and not through awaitCaptures: here a failure of whatever kind,
        // ScreenUnseen included, costs only the pictures, and the list stays empty.
        try {
            captures = co_await task;
        } catch (...) {
            qCCritical(Log::session()).noquote() << QStringLiteral("Capture failed; the agent gets no screenshots: %1")
                                                        .arg(errorText(std::current_exception()));
        }
    }
    if (!guard || turn.isCancelled())
        co_return false;
    m_dependencies.wozzleDispatcher->send(turn.transcript, screenshots(captures), turn.attachments, agentChatID,
        WozzleRunOrigin::Voice);
    setOutcome(turn, TurnOutcome::Replied);
    co_return false;
}

void InteractionCoordinator::writeUserMessage(VoiceTurn& turn)
{
    // With a suggestion on screen the exchange is recorded once the reply
    // shows whether it answered the card.
    if (!turn.heldSuggestion && store())
        turn.chatID = store()->appendUser(AttachmentPolicy::transcriptText(turn.transcript, turn.attachments),
            turn.chatTarget);
    m_chatIDForCurrentTurn = turn.chatID;
    // Asked for straight after the append, while the newest user message in that chat is still
    // this turn's.
    if (turn.chatID && store())
        turn.userMessageID = store()->lastMessageID(*turn.chatID, ConversationMessage::Role::User);
}

QCoro::Task<bool> InteractionCoordinator::takeScreenshots(VoiceTurn& turn)
{
    if (!m_captureTask)
        co_return false;
    QPointer guard(this);
    auto capturing = awaitCaptures(turn);
    const auto captures = co_await capturing;
    if (!guard || turn.isCancelled())
        co_return false;
    // No list after the cancel check above can only mean a failed capture. An unseen screen
    // arrives as an empty list and passes.
    if (!captures) {
        co_await fail(turn);
        co_return false;
    }
    turn.captures = *captures;
    // The key-down screenshots were taken before the user drew: circle-to-ask
    // needs the screens again, with the strokes drawn in.
    if (!m_strokesForCurrentTurn.isEmpty()) {
        // Stays empty when the second capture throws, and turn.captures then keeps the key-down
        // pictures set above.
        std::optional<QList<DisplayCapture>> again;
        std::exception_ptr failure;
        try {
            auto recapturing = m_dependencies.screenCapture.captureAllDisplays();
            again = co_await recapturing;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!guard)
            co_return false;
        if (again)
            turn.captures = m_dependencies.strokeCompositor.composite(m_strokesForCurrentTurn, *again);
        else
            qCCritical(Log::session()).noquote()
                << QStringLiteral("Re-capture with strokes failed; using the key-down screenshot: %1")
                       .arg(errorText(failure));
    }
    // After the second capture only the coordinator's existence was checked, so a cancel during
    // that wait is noticed here.
    co_return !turn.isCancelled();
}

// A capture that ends after the turn was cancelled is no failure: the turn
// ends quietly then. A screen this desktop does not show gives no pictures,
// and the turn goes on saying so.
QCoro::Task<std::optional<QList<DisplayCapture>>> InteractionCoordinator::awaitCaptures(VoiceTurn& turn)
{
    QPointer guard(this);
    // Dereferenced without a test: callers must have made sure that a capture task exists. They
    // get nullopt for a cancelled turn and for a failed capture alike, and tell the two apart by
    // testing for the cancel first.
    const auto task = *m_captureTask;
    std::optional<QList<DisplayCapture>> captures;
    std::exception_ptr failure;
    std::optional<QString> unseen;
    try {
        captures = co_await task;
    } catch (const ScreenUnseen& error) {
        unseen = error.message();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard || turn.isCancelled())
        co_return std::nullopt;
    if (unseen) {
        qCWarning(Log::session()).noquote()
            << QStringLiteral("The screen cannot be seen on this desktop; the turn goes on without a picture of it: %1")
                   .arg(*unseen);
        turn.screenUnseen = true;
        co_return QList<DisplayCapture>();
    }
    if (failure)
        qCCritical(Log::session()).noquote() << QStringLiteral("Capture failed: %1").arg(errorText(failure));
    co_return captures;
}

} // namespace velkin
