#include "Core/Presence/WozzleOrder.h"

#include <algorithm>

namespace velkin::WozzleOrder {

namespace {

bool isPinned(const Chat& chat)
{
    return chat.pinnedAt && !chat.archivedAt;
}

bool isUnansweredAgent(const Chat& chat)
{
    return chat.wozzle && std::none_of(chat.messages.cbegin(), chat.messages.cend(), [](const ConversationMessage& message) {
        return message.role == ConversationMessage::Role::User;
    });
}

} // namespace

QList<Chat> sorted(const QList<Chat>& chats)
{
    QList<Chat> pinned;
    QList<Chat> newAgents;
    QList<Chat> rest;
    for (const Chat& chat : chats) {
        if (isPinned(chat))
            pinned.append(chat);
        else if (isUnansweredAgent(chat))
            newAgents.append(chat);
        else
            rest.append(chat);
    }
    std::stable_sort(pinned.begin(), pinned.end(), [](const Chat& a, const Chat& b) { return *a.pinnedAt < *b.pinnedAt; });
    std::stable_sort(newAgents.begin(), newAgents.end(), [](const Chat& a, const Chat& b) { return a.createdAt < b.createdAt; });
    std::stable_sort(rest.begin(), rest.end(), [](const Chat& a, const Chat& b) { return a.lastActivity() > b.lastActivity(); });
    return pinned + newAgents + rest;
}

} // namespace velkin::WozzleOrder
