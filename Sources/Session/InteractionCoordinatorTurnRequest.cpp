/*
 * Assembles the language model request of a turn. buildPrompt collects what may be offered and
 * records it in turn.offers, then prepareRequest adds history, purpose, speech settings and images
 * and leaves the result in turn.request. Transcript, chat and screenshots must already be in the
 * turn, since they are read here and not fetched.
 */
#include "Session/InteractionCoordinator.h"

#include "Core/Support/Log.h"
#include "Core/VoiceTurn/TurnPrompt.h"

namespace velkin {

// The prompt offers what the turn can act on; while onboarding runs, no
// agents, acting, apps, settings, music or reading. What it offered decides
// later which of the reply's tags are acted on.
QCoro::Task<bool> InteractionCoordinator::buildPrompt(VoiceTurn& turn)
{
    const auto& dependencies = m_dependencies;
    VoiceTurn::Offers& offers = turn.offers;
    TurnPrompt prompt;
    prompt.base = dependencies.systemPrompt;
    prompt.memory = dependencies.memory();
    prompt.userNotes = dependencies.userNotes();
    offers.memoryGiven = prompt.memory.has_value();

    // Each offer is recorded next to the prompt field it belongs to, so the later checks match
    // what the model was told; readDocumentIfAsked, for one, tests offers.mayReadDocuments.
    offers.agentsAvailable = dependencies.wozzleDispatcher && !dependencies.isOnboarding();
    if (offers.agentsAvailable && store())
        prompt.wozzles = store()->wozzleRoster();
    offers.canAct = dependencies.computerDriver && !dependencies.isOnboarding();
    prompt.acting = offers.canAct;
    if (dependencies.appActions && !dependencies.isOnboarding()) {
        offers.connectedApps = dependencies.connectedApps();
        prompt.apps = offers.connectedApps;
        // Apps can be connected with none of them ready, so readiness is kept apart from the list
        // itself.
        offers.appsReady = offers.connectedApps && !offers.connectedApps->ready.isEmpty();
    }
    if (!dependencies.isOnboarding())
        prompt.settings = dependencies.currentSettings();
    offers.hasMusic = dependencies.spotify && !dependencies.isOnboarding();
    prompt.spotify = offers.hasMusic;
    offers.mayReadDocuments = dependencies.readFrontDocument && !dependencies.isOnboarding();
    prompt.reading = offers.mayReadDocuments;
    prompt.suggestion = turn.heldSuggestion;
    if (turn.heldApproval) {
        const PendingAppApproval& pending = turn.heldApproval->pending;
        prompt.approval = TurnPrompt::Approval { pending.question(dependencies.appNames), pending.approval.details };
    }
    offers.pausedWalkthrough = livePausedWalkthrough();
    prompt.pausedWalkthrough = offers.pausedWalkthrough;

    QPointer guard(this);
    auto matching = appGuideMatch();
    const auto match = co_await matching;
    // Checked before the guide is reported, so a turn cancelled during the match does not count as
    // having used it.
    if (!guard || turn.isCancelled())
        co_return false;
    if (match) {
        prompt.guide = match;
        qCInfo(Log::session()).noquote() << QStringLiteral("App guide: %1").arg(match->guide.id);
        m_dependencies.onGuideUsed(match->guide);
    }
    prompt.screenUnseen = turn.screenUnseen;
    prompt.note = turn.note;
    prepareRequest(turn, prompt.text());
    co_return true;
}

void InteractionCoordinator::prepareRequest(VoiceTurn& turn, QString prompt)
{
    // Taken before this turn's reply is begun, so the question waiting for
    // it is not part of the history.
    const auto history = turn.chatID && store() ? store()->history(*turn.chatID) : QList<ConversationTurn>();
    // An answer to an approval keeps the ID of the turn that asked, and this goes before
    // onboarding.
    const ChatPurpose purpose = turn.heldApproval ? ChatPurpose::followUp(turn.heldApproval->pending.turnID)
        : m_dependencies.isOnboarding()            ? ChatPurpose::newOnboarding()
                                                   : ChatPurpose::newTurn();
    turn.speech = m_dependencies.makeSpeechProvider();
    turn.isMuted = m_dependencies.isSpeechMuted();
    // Muted wins over silent, so the two flags are never both set.
    turn.isSilent = !turn.isMuted && m_dependencies.isOutputSilent();
    // Begun empty here; readStream fills it through this ID as the pieces arrive.
    if (turn.chatID && store())
        turn.assistantMessageID = store()->beginAssistantMessage(*turn.chatID);

    // Attachments come before screens. A point tag's screen index is looked up in turn.captures,
    // not in this list.
    QList<LabeledImage> images;
    for (const auto& attachment : turn.attachments)
        images.append(attachment.labeledImage());
    for (const auto& capture : turn.captures)
        images.append(capture.image);
    turn.request = LanguageModelRequest { std::move(prompt), history, images, turn.transcript, purpose };
}

} // namespace velkin
