#include "Session/InteractionCoordinator.h"

#include "Core/Presence/WozzleAllowVoice.h"

namespace velkin {

// A short yes or no to an agent's allow card needs no model request. Outside
// the agent's own chat only the explicit phrases count, so that a plain
// "yes" still reaches the model.
QCoro::Task<bool> InteractionCoordinator::answeredWozzleCard(QString text, ChatTurnTarget chatTarget)
{
    if (!m_dependencies.answerWozzleCard || !m_dependencies.wozzleDispatcher || m_dependencies.isOnboarding()
        || !store())
        co_return false;
    const auto current = store()->wozzleChatID(chatTarget);
    const auto target = WozzleAllowVoice::target(store()->chats(), current);
    if (std::holds_alternative<WozzleAllowVoice::NoCard>(target))
        co_return false;
    const auto allow = WozzleAllowVoice::answer(text, !current);
    if (!allow)
        co_return false;

    if (std::holds_alternative<WozzleAllowVoice::Several>(target)) {
        auto speaking = speakWithoutNote(WozzleAllowVoice::severalLine.toString());
        co_await speaking;
        co_return true;
    }
    const QUuid chatID = std::get<WozzleAllowVoice::Card>(target).chatID;
    const auto chat = store()->chat(chatID);
    const QString name = chat && chat->wozzle ? chat->wozzle->name : QStringLiteral("the Velkin");
    m_dependencies.answerWozzleCard(chatID, *allow);
    // In the agent's own chat the card's change says enough.
    if (!current) {
        auto speaking = speakWithoutNote(*allow ? WozzleAllowVoice::allowedLine(name) : WozzleAllowVoice::deniedLine(name));
        co_await speaking;
    }
    co_return true;
}

} // namespace velkin
