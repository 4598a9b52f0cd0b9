// The turn bookkeeping and the message operations of ChatStore.

#include "Core/Stores/ChatStore.h"

#include "Core/Chats/ChatHistory.h"
#include "Core/Chats/ChatRouting.h"
#include "Core/Chats/ChatText.h"
#include "Core/Presence/WozzleOrder.h"
#include "Core/Support/Text.h"

#include <algorithm>

namespace velkin {

using Role = ConversationMessage::Role;

namespace {

// What becomes of a reply whose turn ended, or was saved, before it finished.
enum class UnfinishedReply { Stays, Dropped, CutShort };

// endTurn() and chatsToSave() share this rule, so a save made in mid-reply stores what ending the
// turn at that moment would leave. White space counts as no text: "\n " is Dropped, "Hi" is
// CutShort.
UnfinishedReply unfinishedReply(const ConversationMessage& message)
{
    // A finished reply, or one that carries a run, stays as it is.
    if (!message.isNote || message.work)
        return UnfinishedReply::Stays;
    return Text::trimmedWhitespaceAndNewlines(message.text).isEmpty() ? UnfinishedReply::Dropped
                                                                      : UnfinishedReply::CutShort;
}

} // namespace

ChatTurnTarget ChatStore::startTurn()
{
    setTurnChatID(std::nullopt);
    if (const auto followUp = m_followUpChatID) {
        // The follow-up is cleared before its chat is checked, so it is used up even when that
        // chat turns out to be deleted, archived or not an agent's, and the routing rule decides
        // instead.
        setFollowUpChatID(std::nullopt);
        const Chat* chat = findChat(*followUp);
        if (chat && chat->wozzle && !chat->archivedAt)
            return ChatTurnTarget::chat(*followUp);
    }
    return ChatRouting::target(m_page, m_pageBeforeSettings, m_isHomeOpen, m_chats, m_dependencies.clock.now());
}

std::optional<QUuid> ChatStore::appendUser(const QString& text, const ChatTurnTarget& target)
{
    QString trimmed = Text::trimmedWhitespaceAndNewlines(text);
    if (trimmed.isEmpty())
        return std::nullopt;
    // Resolving may create a chat, so it comes after the blank check; otherwise a blank line would
    // leave an empty chat in the list.
    const QUuid chatID = resolve(target);
    append(newMessage(Role::User, std::move(trimmed)), chatID);
    setTurnChatID(chatID);
    return chatID;
}

QUuid ChatStore::beginAssistantMessage(const QUuid& chatID)
{
    ConversationMessage placeholder = newMessage(Role::Assistant, {});
    placeholder.isNote = true;
    const QUuid id = placeholder.id;
    append(std::move(placeholder), chatID);
    // Recorded even when the chat does not exist and append() stored nothing; endTurn() and
    // chatsToSave() skip entries whose chat or message they cannot find.
    m_placeholders.append({ id, chatID });
    return id;
}

void ChatStore::updateAssistantMessage(const QUuid& messageID, const QUuid& chatID, const QString& text)
{
    mutateMessage(messageID, chatID, [&](ConversationMessage& message) { message.text = text; });
}

void ChatStore::finishAssistantMessage(const QUuid& messageID, const QUuid& chatID, const QString& text)
{
    if (!findChat(chatID))
        return;
    mutateMessage(messageID, chatID, [&](ConversationMessage& message) {
        message.text = text;
        // The placeholder entry stays listed until endTurn(), where the cleared flag makes
        // unfinishedReply() answer Stays, even for an empty final text.
        message.isNote = false;
    });
    markUnreadIfHidden(chatID);
}

QUuid ChatStore::appendNote(const QString& text, const std::optional<QUuid>& chatID)
{
    // A given chat that still exists wins, archived or not. The note is not recorded as a
    // placeholder, so endTurn() leaves it alone although it carries the same flag.
    const ChatTurnTarget target = chatID && findChat(*chatID)
        ? ChatTurnTarget::chat(*chatID)
        : ChatRouting::noteTarget(m_page, m_pageBeforeSettings, m_chats);
    const QUuid id = resolve(target);
    ConversationMessage note = newMessage(Role::Assistant, text);
    note.isNote = true;
    append(std::move(note), id);
    markUnreadIfHidden(id);
    return id;
}

void ChatStore::holdPlaceholder(const QUuid& messageID)
{
    // chatsToSave() walks the same list, so a held message is also saved just as it stands,
    // without being dropped or marked as cut short.
    m_placeholders.removeIf([&](const Placeholder& placeholder) { return placeholder.messageID == messageID; });
}

void ChatStore::endTurn()
{
    setTurnChatID(std::nullopt);
    // The list is emptied before the loop because the calls below emit signals: a reply begun by a
    // listener goes into the fresh list and is not ended along with this turn.
    const QList<Placeholder> taken = std::exchange(m_placeholders, {});
    for (const Placeholder& placeholder : taken) {
        const Chat* chat = findChat(placeholder.chatID);
        if (!chat)
            continue;
        const auto message = std::find_if(chat->messages.cbegin(), chat->messages.cend(),
            [&](const ConversationMessage& candidate) { return candidate.id == placeholder.messageID; });
        if (message == chat->messages.cend())
            continue;
        switch (unfinishedReply(*message)) {
        case UnfinishedReply::Stays:
            break;
        case UnfinishedReply::Dropped:
            // This may delete the whole chat when the placeholder was its only message, so neither
            // `chat` nor `message` may be used after the switch.
            removeMessages({ placeholder.messageID }, placeholder.chatID);
            break;
        case UnfinishedReply::CutShort:
            mutateMessage(placeholder.messageID, placeholder.chatID,
                [](ConversationMessage& cut) { cut.text = ChatText::cutShort(cut.text); });
            break;
        }
    }
}

QList<Chat> ChatStore::chatsToSave() const
{
    // The fixes go into a copy, and the reply in memory keeps streaming unmarked. If a save falls
    // when the text is "Hel", the archive gets the cut-short form of "Hel", while the next update
    // still replaces plain "Hel" in the store.
    QList<Chat> chats = m_chats;
    for (const Placeholder& placeholder : m_placeholders) {
        for (Chat& chat : chats) {
            if (chat.id != placeholder.chatID)
                continue;
            const auto message = std::find_if(chat.messages.begin(), chat.messages.end(),
                [&](const ConversationMessage& candidate) { return candidate.id == placeholder.messageID; });
            if (message == chat.messages.end())
                break;
            switch (unfinishedReply(*message)) {
            case UnfinishedReply::Stays:
                break;
            case UnfinishedReply::Dropped:
                chat.messages.erase(message);
                break;
            case UnfinishedReply::CutShort:
                message->text = ChatText::cutShort(message->text);
                break;
            }
            // Erasing a message ends the search through this chat, and leaving the loop here moves
            // on to the next placeholder.
            break;
        }
    }
    return chats;
}

void ChatStore::removeMessages(const QList<QUuid>& messageIDs, const QUuid& chatID)
{
    const bool exists = changeChat(chatID, [&](Chat& chat) {
        chat.messages.removeIf([&](const ConversationMessage& message) { return messageIDs.contains(message.id); });
    });
    const Chat* chat = findChat(chatID);
    // `exists` is tested first because `chat` is null for an unknown id. A plain chat that was
    // already empty is deleted too, even if no id matched.
    if (exists && !chat->wozzle && chat->messages.isEmpty()) {
        deleteChat(chatID);
        return;
    }
    scheduleSave();
}

QList<ConversationTurn> ChatStore::history(const QUuid& chatID) const
{
    const Chat* chat = findChat(chatID);
    return ChatHistory::turns(chat ? chat->messages : QList<ConversationMessage>(), historyLimit);
}

ConversationMessage ChatStore::newMessage(Role role, QString text) const
{
    ConversationMessage message;
    message.id = m_config.newID();
    message.role = role;
    message.text = std::move(text);
    message.timestamp = m_dependencies.clock.now();
    return message;
}

QUuid ChatStore::resolve(const ChatTurnTarget& target)
{
    // The target's chat can vanish between startTurn() and the first message. A replacement then
    // gets a new id, so callers must go on with the returned id, not the target's.
    if (const auto& id = target.chatID(); id && findChat(*id))
        return *id;
    const Chat created {
        .id = m_config.newID(),
        .createdAt = m_dependencies.clock.now(),
    };
    m_chats.prepend(created);
    Q_EMIT chatsChanged();
    // Revealing comes after the list signal, so listeners already know the chat when the page
    // turns to it. Its place at the front lasts until append() sorts the list.
    reveal(created.id);
    return created.id;
}

void ChatStore::append(ConversationMessage message, const QUuid& chatID)
{
    changeChat(chatID, [&](Chat& chat) {
        if (message.role == Role::User)
            chat.archivedAt.reset();
        chat.messages.append(std::move(message));
        // A full chat of 1000 messages grows to 1001 and loses its oldest one. The size is checked
        // after appending, so the new message is kept.
        if (chat.messages.size() > maximumMessagesPerChat)
            chat.messages.remove(0, chat.messages.size() - maximumMessagesPerChat);
    });
    sortChats();
    scheduleSave();
}

// Streaming calls this for every update, and each call restarts the save delay. With the default
// 1000 ms, updates at 0, 400 and 800 ms lead to one save at about 1800 ms.
void ChatStore::mutateMessage(const QUuid& messageID, const QUuid& chatID,
                              const std::function<void(ConversationMessage&)>& change)
{
    changeChat(chatID, [&](Chat& chat) {
        const auto message = std::find_if(chat.messages.begin(), chat.messages.end(),
            [&](const ConversationMessage& candidate) { return candidate.id == messageID; });
        if (message != chat.messages.end())
            change(*message);
    });
    scheduleSave();
}

// Settings covering the chat counts as hidden, since the page is then not the chat;
// markShownChatRead() clears the mark once the chat is shown again. No save is scheduled here: the
// callers in this file have just done so, and the delayed save reads the list when it runs.
void ChatStore::markUnreadIfHidden(const QUuid& chatID)
{
    if (m_isHomeOpen && m_page.isChat(chatID))
        return;
    changeChat(chatID, [](Chat& chat) { chat.hasUnread = true; });
}

} // namespace velkin
