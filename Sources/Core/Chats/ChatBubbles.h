#pragma once

#include "Core/Conversation/ConversationMessage.h"

#include <QList>
#include <QUuid>

namespace velkin {

// One bubble row of the chat view.
struct ChatBubbleItem {
    ConversationMessage message;
    // A time divider is drawn above the row.
    bool dividerAbove = false;
    // The row ends a run of rows of one speaker.
    bool isLastInGroup = false;
    // Points of space above the row: 0, 3 or 14.
    int spacingAbove = 0;

    // Rows are identified by their message.
    QUuid id() const { return message.id; }

    bool operator==(const ChatBubbleItem&) const = default;
};

namespace ChatBubbles {

// The rows of `messages` from position `from` on. The message just before
// `from` still decides the first row's divider and spacing, so loading a
// page never draws a divider of its own. A start at or below 0 shows every
// message; a start at or past the end shows none.
QList<ChatBubbleItem> items(const QList<ConversationMessage>& messages, qsizetype from);

} // namespace ChatBubbles

} // namespace velkin
