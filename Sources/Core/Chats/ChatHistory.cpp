#include "Core/Chats/ChatHistory.h"

namespace velkin::ChatHistory {

QList<ConversationTurn> turns(const QList<ConversationMessage>& messages, qsizetype limit)
{
    using Role = ConversationMessage::Role;
    QList<ConversationTurn> exchanges;
    for (qsizetype i = 0; i + 1 < messages.size(); ++i) {
        const ConversationMessage& question = messages[i];
        const ConversationMessage& answer = messages[i + 1];
        if (question.role == Role::User && answer.role == Role::Assistant && !answer.isNote)
            exchanges.append({question.text, answer.text});
    }
    const qsizetype kept = qBound<qsizetype>(0, limit, exchanges.size());
    return exchanges.sliced(exchanges.size() - kept);
}

} // namespace velkin::ChatHistory
