#include "Core/VoiceTurn/EarlierExchange.h"

namespace velkin {

EarlierExchange EarlierExchange::find(const QList<ConversationMessage>& messages, const QSet<QUuid>& excluding,
    const std::optional<TurnAttachments>& lastTurn)
{
    QList<const ConversationMessage*> exchange;
    for (const auto& message : messages) {
        if (!message.isNote && !excluding.contains(message.id))
            exchange.append(&message);
    }
    if (exchange.isEmpty() || exchange.last()->role != ConversationMessage::Role::Assistant)
        return {};

    EarlierExchange result { std::nullopt, {}, true };
    for (auto it = std::next(exchange.rbegin()); it != exchange.rend(); ++it) {
        if ((*it)->role != ConversationMessage::Role::User)
            continue;
        result.userText = (*it)->text;
        if (lastTurn && lastTurn->messageID == (*it)->id)
            result.attachments = lastTurn->attachments;
        break;
    }
    return result;
}

} // namespace velkin
