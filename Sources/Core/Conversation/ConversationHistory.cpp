#include "Core/Conversation/ConversationHistory.h"

namespace velkin {

void ConversationHistory::append(QString userText, QString assistantText)
{
    turns.append({ std::move(userText), std::move(assistantText) });
    if (turns.size() > maximumTurns)
        turns.remove(0, turns.size() - maximumTurns);
}

} // namespace velkin
