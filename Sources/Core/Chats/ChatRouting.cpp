#include "Core/Chats/ChatRouting.h"

#include <algorithm>

namespace velkin::ChatRouting {

namespace {

// The chat the home window has in view, Settings looking through to the page
// it covers; a missing or archived chat is not in view.
const Chat* shownChat(const HomePage& page, const HomePage& pageBeforeSettings, const QList<Chat>& chats)
{
    const auto id = (page.isSettings() ? pageBeforeSettings : page).chatID();
    if (!id)
        return nullptr;
    const auto found = std::find_if(chats.cbegin(), chats.cend(), [&](const Chat& chat) { return chat.id == *id; });
    return found == chats.cend() || found->archivedAt ? nullptr : &*found;
}

// The plain, unarchived chat with the latest activity; ties go to the one
// earlier in the list.
const Chat* mostRecentPlainChat(const QList<Chat>& chats)
{
    const Chat* best = nullptr;
    for (const Chat& chat : chats) {
        if (chat.wozzle || chat.archivedAt)
            continue;
        if (!best || chat.lastActivity() > best->lastActivity())
            best = &chat;
    }
    return best;
}

} // namespace

ChatTurnTarget target(const HomePage& page, const HomePage& pageBeforeSettings, bool isHomeOpen,
                      const QList<Chat>& chats, const QDateTime& now)
{
    if (isHomeOpen) {
        const Chat* shown = shownChat(page, pageBeforeSettings, chats);
        return shown ? ChatTurnTarget::chat(shown->id) : ChatTurnTarget::newChat();
    }
    const Chat* latest = mostRecentPlainChat(chats);
    if (!latest)
        return ChatTurnTarget::newChat();
    // A last activity in the future counts as recent.
    const auto elapsed = std::chrono::milliseconds(latest->lastActivity().msecsTo(now));
    return elapsed < recentWindow ? ChatTurnTarget::chat(latest->id) : ChatTurnTarget::newChat();
}

ChatTurnTarget noteTarget(const HomePage& page, const HomePage& pageBeforeSettings, const QList<Chat>& chats)
{
    if (const Chat* shown = shownChat(page, pageBeforeSettings, chats))
        return ChatTurnTarget::chat(shown->id);
    if (const Chat* latest = mostRecentPlainChat(chats))
        return ChatTurnTarget::chat(latest->id);
    return ChatTurnTarget::newChat();
}

} // namespace velkin::ChatRouting
