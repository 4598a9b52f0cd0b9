#pragma once

#include "Core/Chats/Chat.h"

#include <QList>
#include <QString>

// The count of agents with news, on a badge and in words.
namespace velkin::WozzleNews {

// Unarchived agent chats with unread news, docked or not.
int count(const QList<Chat>& chats);
// "99+" above 99.
QString badgeText(int count);
// "1 Velkin has news", "2 Velkins have news" (and "0 Velkins have news").
QString label(int count);

} // namespace velkin::WozzleNews
