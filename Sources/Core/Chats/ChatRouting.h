#pragma once

#include "Core/Chats/Chat.h"
#include "Core/Chats/ChatTurnTarget.h"
#include "Core/Chats/HomePage.h"

#include <QDateTime>
#include <QList>

#include <chrono>

// Which chat a new turn or an unaddressed note joins. Pure: the page state,
// the chat list and the time are given; the result never names a chat that
// is not in the list.
namespace velkin::ChatRouting {

// A turn started with the home window closed joins the latest plain chat only
// while its last activity is younger than this.
inline constexpr std::chrono::seconds recentWindow { 1800 };

// Home window open: the chat in view (also under Settings) unless it is gone
// or archived, else a new chat. Closed: the most recently active plain,
// unarchived chat while it is recent, else a new chat.
ChatTurnTarget target(const HomePage& page, const HomePage& pageBeforeSettings, bool isHomeOpen,
                      const QList<Chat>& chats, const QDateTime& now);

// The chat in view, open window or not; else the most recently active plain,
// unarchived chat however old; else a new chat.
ChatTurnTarget noteTarget(const HomePage& page, const HomePage& pageBeforeSettings, const QList<Chat>& chats);

} // namespace velkin::ChatRouting
