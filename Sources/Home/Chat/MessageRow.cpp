/*
 * Flattens a bubble item and its message into the plain value a chat view draws, copying the
 * grouping as decided and wording the divider.
 */
#include "Home/Chat/MessageRow.h"

#include "Core/Chats/ChatText.h"

namespace velkin {

MessageRow MessageRow::make(const ChatBubbleItem& item, const QDateTime& now, const Calendar& calendar)
{
    const ConversationMessage& message = item.message;
    MessageRow row;
    row.messageID = message.id.toString(QUuid::WithoutBraces);
    row.isUser = message.role == ConversationMessage::Role::User;
    row.text = message.text;
    row.timestamp = message.timestamp;
    row.dividerAbove = item.dividerAbove;
    // Without a divider the label stays empty.
    if (item.dividerAbove)
        row.dividerLabel = ChatText::dividerLabel(message.timestamp, now, calendar);
    row.isLastInGroup = item.isLastInGroup;
    row.spacingAbove = item.spacingAbove;
    row.isNote = message.isNote;
    row.isSystemLine = message.isSystemLine;
    row.isRunRecord = message.work.has_value();
    // An agent's own message keeps the default, invalid time even if it carries a thumbs up.
    if (row.isUser && message.thumbsUpAt)
        row.thumbsUpAt = *message.thumbsUpAt;
    return row;
}

} // namespace velkin
