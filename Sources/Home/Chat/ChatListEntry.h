#pragma once

#include "Home/Chat/ChatRow.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What one row of the sidebar's chat list is, as QML reads it:
// `ChatListItem.Kind.Chat`.
namespace velkin::ChatListItem {

Q_NAMESPACE
QML_NAMED_ELEMENT(ChatListItem)
Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

// In the list's order: the suggestions entry, the line of a search that
// found nothing, the chats, and the header of the archived section (whose
// chats follow it while it is open).
enum class Kind { Suggestions, NoChatsFound, Chat, ArchivedHeader };
Q_ENUM_NS(Kind)

} // namespace velkin::ChatListItem

namespace velkin {

// One row of the sidebar's chat list.
struct ChatListEntry {
    ChatListItem::Kind kind = ChatListItem::Kind::Chat;
    // The chat of a chat row.
    ChatRow chat;
    // The words of a line or a header.
    QString text;
    // A chat row of the archived section: never a separator, no arrival.
    bool isInArchivedSection = false;
    // Decided by the list: the row above the open chat and the last chat
    // row have none.
    bool showsSeparator = false;
    bool isSelected = false;
    bool isHovered = false;
    // Its title is being edited in place in the row.
    bool isRenaming = false;
    // The archived header's chevron.
    bool isOpen = false;

    bool operator==(const ChatListEntry&) const = default;

    // The same chat in the results and in the archived section are two
    // rows: moving between them removes one and inserts the other.
    QString key() const
    {
        switch (kind) {
        case ChatListItem::Kind::Suggestions:
            return QStringLiteral("suggestions");
        case ChatListItem::Kind::NoChatsFound:
            return QStringLiteral("no-chats");
        case ChatListItem::Kind::ArchivedHeader:
            return QStringLiteral("archived");
        case ChatListItem::Kind::Chat:
            break;
        }
        return (isInArchivedSection ? QStringLiteral("archived:") : QStringLiteral("chat:")) + chat.chatID;
    }
};

} // namespace velkin
