/*
 * Copies what a view draws of a chat into one flat value, its time already put in words against
 * the caller's clock and calendar, and fills in the face for an agent's chat alone.
 */
#include "Home/Chat/ChatRow.h"

#include "Core/Chats/ChatText.h"
#include "Core/Presence/WozzleRowText.h"

namespace velkin {

ChatRow ChatRow::make(const Chat& chat, WozzleMood mood, const QDateTime& now, const Calendar& calendar)
{
    ChatRow row;
    row.chatID = chat.id.toString(QUuid::WithoutBraces);
    row.title = chat.title();
    row.preview = WozzleRowText::preview(chat);
    // An agent's chat with no finished result yields nullopt here instead of falling back to its
    // last activity, so its time stays empty.
    const std::optional<QDateTime> shownTime = chat.wozzle ? chat.lastResultAt() : std::optional(chat.lastActivity());
    if (!chat.archivedAt && shownTime)
        row.time = ChatText::rowTime(*shownTime, now, calendar);
    row.createdAt = chat.createdAt;
    row.hasUnread = chat.hasUnread;
    row.isPinned = chat.pinnedAt.has_value();
    row.isArchived = chat.archivedAt.has_value();
    row.isWozzle = chat.wozzle.has_value();
    if (chat.wozzle) {
        const WozzleLook& look = chat.wozzle->look;
        row.mood = MascotEnums::Mood(mood);
        row.hair = look.hair();
        row.hairStyle = MascotEnums::HairStyle(look.style());
        row.background = look.background();
        row.character = MascotEnums::Character(look.character());
    }
    return row;
}

} // namespace velkin
