// The chat-list operations of ChatStore: search, rename, delete, archive,
// pin, read marks and erasing everything.

#include "Core/Stores/ChatStore.h"

#include "Core/Chats/ChatListRules.h"
#include "Core/Support/Text.h"

namespace velkin {

QList<Chat> ChatStore::search(const QString& query) const
{
    return ChatListRules::search(m_chats, query);
}

QList<Chat> ChatStore::archivedChats() const
{
    return ChatListRules::archived(m_chats);
}

void ChatStore::rename(const QUuid& chatID, const QString& title)
{
    const QString cleaned = Text::collapsed(title);
    // A blank title means two things: an agent keeps its old name, while a plain chat loses its
    // custom title. "Trip  plan" is stored as "Trip plan" in either case.
    changeChat(chatID, [&](Chat& chat) {
        if (chat.wozzle) {
            if (!cleaned.isEmpty())
                chat.wozzle->name = cleaned;
        } else {
            chat.customTitle = cleaned.isEmpty() ? std::nullopt : std::optional(cleaned);
        }
    });
    scheduleSave();
}

// A follow-up id or a placeholder may still name the deleted chat. Both are left alone, since
// startTurn() and endTurn() look the chat up again and pass over one that is gone.
void ChatStore::deleteChat(const QUuid& chatID)
{
    if (m_chats.removeIf([&](const Chat& chat) { return chat.id == chatID; }) > 0)
        Q_EMIT chatsChanged();
    if (m_page.isChat(chatID))
        setPage(HomePage::empty());
    // Checked apart from the current page because Settings may be covering the chat, and closing
    // it would otherwise lead back to a chat that no longer exists.
    if (m_pageBeforeSettings.isChat(chatID))
        setPageBeforeSettings(HomePage::empty());
    if (m_turnChatID == chatID)
        setTurnChatID(std::nullopt);
    scheduleSave();
}

void ChatStore::archive(const QUuid& chatID)
{
    const QDateTime now = m_dependencies.clock.now();
    // Archiving an archived chat again overwrites its time, which moves it forward among the
    // archived ones.
    const bool exists = changeChat(chatID, [&](Chat& chat) {
        chat.archivedAt = now;
        chat.dockedAt.reset();
        chat.pinnedAt.reset();
    });
    if (!exists)
        return;
    sortChats();
    // A running turn keeps writing into the archived chat; its next user
    // line brings the chat back.
    if (m_page.isChat(chatID))
        setPage(HomePage::empty());
    if (m_pageBeforeSettings.isChat(chatID))
        setPageBeforeSettings(HomePage::empty());
    scheduleSave();
}

void ChatStore::unarchive(const QUuid& chatID)
{
    const Chat* chat = findChat(chatID);
    if (!chat || !chat->archivedAt)
        return;
    // The pin and dock times that archive() cleared are not restored.
    changeChat(chatID, [](Chat& chat) { chat.archivedAt.reset(); });
    scheduleSave();
}

void ChatStore::setPinned(bool pinned, const QUuid& chatID)
{
    const QDateTime now = m_dependencies.clock.now();
    const bool exists = changeChat(chatID, [&](Chat& chat) {
        chat.pinnedAt = pinned ? std::optional(now) : std::nullopt;
    });
    if (!exists)
        return;
    // changeChat() has already announced the new pin time; this sort signals a second time only if
    // the order moves.
    sortChats();
    scheduleSave();
}

void ChatStore::markRead(const QUuid& chatID)
{
    changeChat(chatID, [](Chat& chat) { chat.hasUnread = false; });
    scheduleSave();
}

void ChatStore::markUnread(const QUuid& chatID)
{
    changeChat(chatID, [](Chat& chat) { chat.hasUnread = true; });
    scheduleSave();
}

void ChatStore::removeAll()
{
    setChats({});
    setPage(HomePage::empty());
    setPageBeforeSettings(HomePage::empty());
    setTurnChatID(std::nullopt);
    scheduleSave();
}

} // namespace velkin
