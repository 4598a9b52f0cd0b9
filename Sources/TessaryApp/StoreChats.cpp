/*
 * Adapts one ChatStore to two contracts by passing calls straight through, apart from chat, which
 * searches the list itself. The store is held by reference and must outlive this object.
 */
#include "TessaryApp/StoreChats.h"

#include "Core/Stores/ChatStore.h"

#include <algorithm>

namespace velkin {

const Chat* StoreChats::chat(const QUuid& chatID) const
{
    const QList<Chat>& all = m_store.chats();
    const auto found = std::find_if(all.begin(), all.end(), [&chatID](const Chat& chat) { return chat.id == chatID; });
    // The pointer leads into the list, not to a copy, so it must not be kept across changes to the
    // chats. An unknown id gives null.
    return found == all.end() ? nullptr : &*found;
}

bool StoreChats::isWozzleBusy(const QUuid& chatID) const
{
    return m_store.isWozzleBusy(chatID);
}

std::optional<QUuid> StoreChats::appendLine(const QString& text, const QUuid& chatID)
{
    return m_store.appendLine(text, chatID);
}

void StoreChats::removeMessages(const QList<QUuid>& messageIDs, const QUuid& chatID)
{
    m_store.removeMessages(messageIDs, chatID);
}

std::optional<WozzleWork> StoreChats::work(const QUuid& messageID, const QUuid& chatID) const
{
    return m_store.work(messageID, chatID);
}

const QList<Chat>& StoreChats::chats() const
{
    return m_store.chats();
}

std::optional<QUuid> StoreChats::turnChatID() const
{
    return m_store.turnChatID();
}

} // namespace velkin
