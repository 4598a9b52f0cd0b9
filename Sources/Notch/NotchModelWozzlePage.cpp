// An agent chat's page: its profile page with the look editor, routines and
// results, and the actions on its work cards. What reaches the agent acts on
// the chat on screen.
#include "Notch/NotchModel.h"

#include "Core/Wozzles/WozzleCopy.h"

namespace velkin {

std::optional<WozzleProfile> NotchModel::currentWozzle() const
{
    const auto chat = currentChat();
    return chat ? chat->wozzle : std::nullopt;
}

void NotchModel::setWozzleProfileOpen(bool open)
{
    assign(m_isWozzleProfileOpen, open, &NotchModel::isWozzleProfileOpenChanged);
}

void NotchModel::setLookEditorOpen(bool open)
{
    assign(m_isLookEditorOpen, open, &NotchModel::isLookEditorOpenChanged);
}

// Puts the editor and the result count back to their starting state before the page shows, so
// nothing carries over from an earlier visit.
void NotchModel::openProfile()
{
    setLookEditorOpen(false);
    assign(m_resultsShown, resultsPage, &NotchModel::resultsShownChanged);
    setWozzleProfileOpen(true);
}

void NotchModel::closeProfile()
{
    setWozzleProfileOpen(false);
    setLookEditorOpen(false);
}

void NotchModel::openLookEditor()
{
    setLookEditorOpen(true);
}

void NotchModel::closeLookEditor()
{
    setLookEditorOpen(false);
}

// Takes the chat from the caller rather than from the screen, so the look goes to the chat it was
// chosen for.
void NotchModel::setLook(const WozzleLook& look, const QUuid& chatID)
{
    if (m_store)
        m_store->setLook(look, chatID);
}

void NotchModel::requestDeleteRoutine(const QUuid& routineID)
{
    assign(m_pendingDeleteRoutineID, std::optional(routineID), &NotchModel::pendingDeleteRoutineIDChanged);
}

void NotchModel::cancelDeleteRoutine()
{
    assign(m_pendingDeleteRoutineID, std::optional<QUuid>(), &NotchModel::pendingDeleteRoutineIDChanged);
}

void NotchModel::confirmDeleteRoutine()
{
    // Copied first, because cancelDeleteRoutine empties the member before the removal needs the
    // id.
    const auto routineID = m_pendingDeleteRoutineID;
    if (!routineID)
        return;
    cancelDeleteRoutine();
    if (m_services.routines)
        m_services.routines->remove(*routineID);
}

// Adds one page per call: two calls after openProfile show three times resultsPage.
void NotchModel::showMoreResults()
{
    m_resultsShown += resultsPage;
    Q_EMIT resultsShownChanged();
}

// Without a current chat only the reaching back is skipped; the profile still closes and the
// scroll target is still set.
void NotchModel::openResult(const QUuid& messageID)
{
    if (const auto chat = currentChat())
        reachBack(*chat, messageID);
    setWozzleProfileOpen(false);
    setScrollToMessageID(messageID);
}

void NotchModel::acceptRoutineSuggestion()
{
    if (m_isHomeTourRunning) {
        refuse(HomeRefusal::Send);
        return;
    }
    const auto chat = currentChat();
    if (!chat || !chat->wozzle || !chat->wozzle->routineSuggestion || !m_services.routines)
        return;
    // A refused proposal stays on the profile, so it can be accepted later.
    if (!m_services.routines->accept(*chat->wozzle->routineSuggestion, chat->id))
        return;
    // The proposal is taken up; the suggested first messages shrink to two
    // beside the new routine.
    m_store->updateWozzle(chat->id, [](WozzleProfile& profile) {
        profile.routineSuggestion.reset();
        // Three or more suggestions are cut to the first two; a list of two or fewer is left
        // alone.
        if (profile.suggestions.size() >= 3)
            profile.suggestions = profile.suggestions.first(2);
    });
}

// Refuses visibly during the tour, but drops the text silently when the chat has no agent or the
// dispatcher is gone.
void NotchModel::sendToWozzle(const QString& text)
{
    if (m_isHomeTourRunning) {
        refuse(HomeRefusal::Send);
        return;
    }
    const auto chat = currentChat();
    if (!chat || !chat->wozzle)
        return;
    if (const auto dispatcher = m_services.wozzleDispatcher.lock())
        dispatcher->send(text, {}, {}, chat->id);
}

void NotchModel::toggleProgress(const QUuid& messageID)
{
    // The removal reports whether the id was there: if so the card is now folded, otherwise the id
    // is added and the card unfolds.
    if (!m_expandedProgressIDs.remove(messageID))
        m_expandedProgressIDs.insert(messageID);
    Q_EMIT expandedProgressIDsChanged();
}

void NotchModel::answerComputer(bool allow)
{
    const auto chat = currentChat();
    // Locking keeps the gate alive for the length of the call; a gate that is already gone means
    // the answer is dropped.
    const auto gate = m_services.computerGate.lock();
    if (chat && gate)
        gate->answer(chat->id, allow);
}

void NotchModel::answerAppAction(bool allow)
{
    const auto chat = currentChat();
    const auto gate = m_services.appActionGate.lock();
    if (chat && gate)
        gate->answer(chat->id, allow);
}

void NotchModel::tapNextStep(const QString& step, const WozzleWork& work)
{
    const auto chat = currentChat();
    if (!chat || !chat->wozzle)
        return;
    // Only the try-again step on failed work is a retry. The same words on work in any other state
    // are sent as an ordinary message.
    if (work.state != WozzleWork::State::Failed || step != WozzleCopy::tryAgain) {
        sendToWozzle(step);
        return;
    }
    // sendToWozzle makes this check itself, but the two retry paths below do not pass through it.
    if (m_isHomeTourRunning) {
        refuse(HomeRefusal::Send);
        return;
    }
    // A failed routine run runs its routine again, not the chat's last request.
    if (work.routineID) {
        if (m_services.routines)
            m_services.routines->runNow(*work.routineID);
    } else if (const auto dispatcher = m_services.wozzleDispatcher.lock()) {
        dispatcher->retry(chat->id);
    }
}

} // namespace velkin
