#include "Session/InteractionCoordinator.h"

#include "Core/Attachments/AttachmentPolicy.h"
#include "Core/Conversation/ResponseTagParser.h"
#include "Core/Prompting/TurnIntent.h"
#include "Core/Walkthrough/WalkthroughPlanBuilder.h"

namespace velkin {

// The reply's tags acted on in their fixed order: what it remembers, its
// answer to a held suggestion or approval, the final text, a hand-off or new
// agents, then apps, acting, a setting or a walkthrough, music, and last the
// pointing and drawing. Apps, acting and a walkthrough end the turn.
QCoro::Task<void> InteractionCoordinator::actOnReply(VoiceTurn& turn)
{
    QPointer guard(this);
    turn.parsed = ResponseTagParser::parse(turn.reply);
    const auto& tags = turn.parsed.tags;

    // Only what the prompt let the model know it may remember.
    if (turn.offers.memoryGiven) {
        if (const auto lines = ResponseTags::rememberedLines(tags); !lines.isEmpty())
            m_dependencies.onRemember(lines);
    }
    if (turn.heldSuggestion) {
        const bool goesOn = co_await answerHeldSuggestion(turn);
        if (!goesOn)
            co_return;
    }
    if (turn.heldApproval) {
        const bool goesOn = co_await answerHeldApproval(turn);
        if (!goesOn)
            co_return;
    }
    finishMessage(turn.assistantMessageID, turn.chatID, turn.parsed.spokenText);

    const ReplyFacts facts { turn.isHold, turn.offers.agentsAvailable, turn.offers.appsReady, turn.offers.canAct,
        !m_dependencies.isOnboarding() && bool(m_dependencies.showSetting), turn.offers.hasMusic };
    const auto actions = ReplyActions::from(tags, facts);
    handOffOrMakeWozzles(turn, actions);
    bool goesOn = co_await runAppsOrActing(turn, actions);
    if (!goesOn)
        co_return;
    goesOn = co_await runPlannedWalkthrough(turn, actions);
    if (!goesOn)
        co_return;
    co_await startMusic(turn, actions);
    if (!guard || turn.isCancelled())
        co_return;
    co_await finishReply(turn, actions.setting);
}

void InteractionCoordinator::handOffOrMakeWozzles(VoiceTurn& turn, const ReplyActions& actions)
{
    if (actions.handOff) {
        const auto earlier = turn.chatID
            ? earlierExchange(*turn.chatID, { turn.userMessageID, turn.assistantMessageID })
            : EarlierExchange {};
        auto previous = earlier.userText;
        if (previous && !earlier.attachments.isEmpty())
            previous = AttachmentPolicy::questionText(*previous);
        const QString question
            = TurnIntent::handoffQuestion(turn.transcript, previous, earlier.isBuddyReply);
        // The earlier images go only with the earlier request they belong to.
        QList<ImageAttachment> attachments = question == turn.transcript ? QList<ImageAttachment>() : earlier.attachments;
        attachments.append(turn.attachments);
        QList<QUuid> messageIDs;
        for (const auto& id : { turn.userMessageID, turn.assistantMessageID }) {
            if (id)
                messageIDs.append(*id);
        }
        m_dependencies.wozzleDispatcher->handOff(WozzleHandoffRequest { question, screenshots(turn.captures),
            attachments, *actions.handOff, turn.chatID, messageIDs });
    }
    // Read by the hand-off of a later turn.
    m_lastTurnAttachments = turn.userMessageID
        ? std::optional(TurnAttachments { *turn.userMessageID, turn.attachments })
        : std::nullopt;
    if (actions.newWozzles)
        m_dependencies.wozzleDispatcher->createWozzles(*actions.newWozzles, turn.chatID);
}

QCoro::Task<bool> InteractionCoordinator::runAppsOrActing(VoiceTurn& turn, const ReplyActions& actions)
{
    if (!actions.appsGoal && !actions.actGoal)
        co_return true;
    QPointer guard(this);
    const bool isReady = co_await beginActingRun(turn);
    if (!isReady)
        co_return false;
    if (actions.appsGoal) {
        auto running = runApps(*actions.appsGoal, AppsRunStart { AppsRunStart::Fresh {} }, turn.turnID(),
            *turn.offers.connectedApps, turn.parsed.spokenText, turn.transcript, turn.captures, turn.chatID,
            turn.assistantMessageID, 0, turn.generation, turn.cancel);
        co_await running;
    } else {
        auto running = runActing(*actions.actGoal, turn.actTarget, turn.captures, turn.turnID(),
            turn.parsed.spokenText, turn.chatID, turn.assistantMessageID, turn.generation, turn.cancel);
        co_await running;
    }
    if (guard)
        endActingRun(turn);
    co_return false;
}

// A run that acts on screen or in apps marks the turn as acting (Escape then
// cancels it) and begins once the reply has been heard. False when the turn
// was cancelled meanwhile; the mark is gone again then.
QCoro::Task<bool> InteractionCoordinator::beginActingRun(VoiceTurn& turn)
{
    QPointer guard(this);
    markActing(turn.generation);
    const bool heard = co_await waitUntilHeard(turn);
    if (!guard)
        co_return false;
    if (!heard)
        unmarkActing(turn.generation);
    co_return heard;
}

void InteractionCoordinator::endActingRun(VoiceTurn& turn)
{
    if (!turn.isCancelled())
        setOutcome(turn, TurnOutcome::Replied);
    unmarkActing(turn.generation);
}

QCoro::Task<bool> InteractionCoordinator::runPlannedWalkthrough(VoiceTurn& turn, const ReplyActions& actions)
{
    if (!actions.mayPlanWalkthrough)
        co_return true;
    auto plan = WalkthroughPlanBuilder::plan(turn.parsed);
    if (!plan)
        co_return true;
    QPointer guard(this);
    const bool heard = co_await waitUntilHeard(turn);
    if (!guard || !heard)
        co_return false;
    // A plan that continues the paused walkthrough keeps its goal and what
    // was done under it.
    const auto& paused = turn.offers.pausedWalkthrough;
    const bool continues = paused && ResponseTags::carriesWalkthrough(turn.parsed.tags);
    const WalkthroughStart start { WalkthroughStart::Planned { std::move(*plan),
        continues ? paused->goal : turn.transcript, turn.captures, turn.turnID(),
        continues ? paused->doneInstructions() : QStringList(), m_dependencies.clock.now() } };
    auto runner = m_dependencies.runners.walkthrough(start, walkthroughCallbacks());
    m_pausedWalkthrough.reset();
    auto running = runWalkthrough(std::move(runner), turn.chatID, turn.cancel);
    co_await running;
    // Also when it was cancelled: it is paused then, ready for "continue".
    if (guard)
        setOutcome(turn, TurnOutcome::Replied);
    co_return false;
}

// A search starts now and runs while the reply is spoken; a pause happens
// at once. The result line comes at the end of the turn.
QCoro::Task<void> InteractionCoordinator::startMusic(VoiceTurn& turn, const ReplyActions& actions)
{
    if (!actions.music)
        co_return;
    const SpotifyService& spotify = *m_dependencies.spotify;
    VoiceTurn::Music music { *actions.music, std::nullopt, std::nullopt };
    if (const auto* play = std::get_if<SpotifyRequest::Play>(&actions.music->value)) {
        music.search = SharedTask<std::optional<SpotifyItem>>::start(
            [searcher = &spotify.searcher, query = play->query, kind = play->kind] {
                return searcher->search(query, kind);
            });
    } else if (std::get<SpotifyRequest::Control>(actions.music->value).control == SpotifyControl::Pause) {
        auto pausing = spotify.player.control(SpotifyControl::Pause, turn.cancel);
        music.pauseOutcome = co_await pausing;
    }
    turn.music = std::move(music);
}

} // namespace velkin
