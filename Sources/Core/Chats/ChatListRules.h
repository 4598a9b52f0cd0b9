#pragma once

#include "Core/Chats/Chat.h"

#include <QList>
#include <QString>
#include <QStringView>

// What the home window's chat lists show. Pure functions of the chats they
// are given.
namespace velkin::ChatListRules {

// A blank query (after trimming white space and line breaks) lists every
// unarchived chat. Otherwise every chat, archived ones too, whose title or
// any message text contains the query, ignoring case and accents; in list
// order, each chat once.
QList<Chat> search(const QList<Chat>& chats, QStringView query);

// The archived chats, latest archived first; ties keep list order.
QList<Chat> archived(const QList<Chat>& chats);

} // namespace velkin::ChatListRules
