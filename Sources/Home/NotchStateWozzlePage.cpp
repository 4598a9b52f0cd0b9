// An agent chat's page: its profile page with the look editor, routines and
// results, and the actions on its work cards. What reaches the agent acts on
// the chat on screen.
#include "Home/NotchState.h"

#include "Core/Wozzles/WozzleCopy.h"

namespace velkin {

// Nothing means either that no chat is on screen or that the chat has no agent profile.
std::optional<WozzleProfile> NotchState::currentWozzle() const
{
    const auto chat = currentChat();
    return chat ? chat->wozzle : std::nullopt;
}

void NotchState::setWozzleProfileOpen(bool open)
{
    assign(m_isWozzleProfileOpen, open, &NotchState::isWozzleProfileOpenChanged);
}

void NotchState::setLookEditorOpen(bool open)
{
    assign(m_isLookEditorOpen, open, &NotchState::isLookEditorOpenChanged);
}

// Each opening starts afresh, with the look editor closed and the results back to one page,
// however many were shown last time.
void NotchState::openProfile()
{
    setLookEditorOpen(false);
    assign(m_resultsShown, resultsPage, &NotchState::resultsShownChanged);
    setWozzleProfileOpen(true);
}

void NotchState::closeProfile()
{
    setWozzleProfileOpen(false);
    setLookEditorOpen(false);
}

void NotchState::openLookEditor()
{
    setLookEditorOpen(true);
}

void NotchState::closeLookEditor()
{
    setLookEditorOpen(false);
}

void NotchState::setLook(const WozzleLook& look, const QUuid& chatID)
{
    if (m_store)
        m_store->setLook(look, chatID);
}

void NotchState::requestDeleteRoutine(const QUuid& routineID)
{
    assign(m_pendingDeleteRoutineID, std::optional(routineID), &NotchState::pendingDeleteRoutineIDChanged);
}

void NotchState::cancelDeleteRoutine()
{
    assign(m_pendingDeleteRoutineID, std::optional<QUuid>(), &NotchState::pendingDeleteRoutineIDChanged);
}

void NotchState::confirmDeleteRoutine()
{
    // Copied first, because cancelling clears the member. Clearing it before the removal also
    // means that a second confirm finds nothing to delete.
    const auto routineID = m_pendingDeleteRoutineID;
    if (!routineID)
        return;
    cancelDeleteRoutine();
    if (m_services.routines)
        m_services.routines->remove(*routineID);
}

void NotchState::showMoreResults()
{
    m_resultsShown += resultsPage;
    Q_EMIT resultsShownChanged();
}

void NotchState::openResult(const QUuid& messageID)
{
    if (const auto chat = currentChat())
        reachBack(*chat, messageID);
    // Only the profile flag is cleared here; the look editor's flag keeps its value until
    // openProfile() or another call resets it.
    setWozzleProfileOpen(false);
    setScrollToMessageID(messageID);
}

void NotchState::acceptRoutineSuggestion()
{
    if (m_isHomeTourRunning) {
        refuse(HomeRefusal::Send);
        return;
    }
    const auto chat = currentChat();
    if (!chat || !chat->wozzle || !chat->wozzle->routineSuggestion || !m_services.routines)
        return;
    // Accepting may change the store under `chat`.
    const QUuid chatID = chat->id;
    // When the routine is not accepted, the proposal stays in the profile and can be tried again.
    if (!m_services.routines->accept(*chat->wozzle->routineSuggestion, chatID))
        return;
    // The proposal is taken up; the suggested first messages shrink to two
    // beside the new routine.
    m_store->updateWozzle(chatID, [](WozzleProfile& profile) {
        profile.routineSuggestion.reset();
        // Four suggestions are cut to the first two, while a list of one or two is left as it is.
        if (profile.suggestions.size() >= 3)
            profile.suggestions = profile.suggestions.first(2);
    });
}

void NotchState::sendToWozzle(const QString& text)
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

void NotchState::toggleProgress(const QUuid& messageID)
{
    // remove() tells whether the id was there, so one lookup both collapses an open entry and
    // detects a closed one.
    if (!m_expandedProgressIDs.remove(messageID))
        m_expandedProgressIDs.insert(messageID);
    Q_EMIT expandedProgressIDsChanged();
}

void NotchState::answerComputer(bool allow)
{
    const auto chat = currentChat();
    // The gate is held weakly; locking it keeps it alive through the answer, and when it has gone
    // the click does nothing.
    const auto gate = m_services.computerGate.lock();
    if (chat && gate)
        gate->answer(chat->id, allow);
}

void NotchState::answerAppAction(bool allow)
{
    const auto chat = currentChat();
    const auto gate = m_services.appActionGate.lock();
    if (chat && gate)
        gate->answer(chat->id, allow);
}

void NotchState::tapNextStep(const QString& step, const WozzleWork& work)
{
    const auto chat = currentChat();
    if (!chat || !chat->wozzle)
        return;
    // Only the try again step on failed work starts a rerun. The same words on work in any other
    // state go to the agent as an ordinary message, and sendToWozzle() makes its own check for the
    // tour.
    if (work.state != WozzleWork::State::Failed || step != WozzleCopy::tryAgain) {
        sendToWozzle(step);
        return;
    }
    if (m_isHomeTourRunning) {
        refuse(HomeRefusal::Send);
        return;
    }
    // A failed routine run runs its routine again, not the chat's last request.
    if (work.routineID) {
        // A routine's run never falls through to the dispatcher: without the routines service
        // nothing happens, since a retry would repeat the chat's request instead.
        if (m_services.routines)
            m_services.routines->runNow(*work.routineID);
    } else if (const auto dispatcher = m_services.wozzleDispatcher.lock()) {
        dispatcher->retry(chat->id);
    }
}

} // namespace velkin
