#pragma once

#include "Core/Conversation/ConversationHistory.h"
#include "Core/Conversation/ConversationMessage.h"

#include <QList>

namespace velkin::ChatHistory {

// The exchanges of a chat that go to the language model, oldest first: each
// user message directly followed by an assistant message that is not a note.
// Only the last `limit` exchanges are returned.
QList<ConversationTurn> turns(const QList<ConversationMessage>& messages, qsizetype limit);

} // namespace velkin::ChatHistory
