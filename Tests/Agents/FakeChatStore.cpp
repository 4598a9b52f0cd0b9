#include "Agents/FakeChatStore.h"

#include <algorithm>

namespace velkin {

QUuid FakeChatStore::addWozzleChat(const QString& name)
{
    const QUuid id = addPlainChat();
    edit(id).wozzle = WozzleProfile {
        .name = name,
        .look = WozzleLook(0, WozzleHairStyle::Bob, 0, WozzleCharacter::PuffPal),
    };
    return id;
}

QUuid FakeChatStore::addPlainChat()
{
    Chat chat;
    chat.id = QUuid::createUuid();
    chat.createdAt = m_clock.now();
    m_chats.append(chat);
    return chat.id;
}

Chat& FakeChatStore::edit(const QUuid& chatID)
{
    return *std::find_if(m_chats.begin(), m_chats.end(), [&](const Chat& chat) { return chat.id == chatID; });
}

void FakeChatStore::removeChat(const QUuid& chatID)
{
    m_chats.removeIf([&](const Chat& chat) { return chat.id == chatID; });
}

QUuid FakeChatStore::addMessage(const QUuid& chatID, ConversationMessage message)
{
    if (message.id.isNull())
        message.id = QUuid::createUuid();
    edit(chatID).messages.append(message);
    return message.id;
}

QStringList FakeChatStore::lines(const QUuid& chatID) const
{
    QStringList texts;
    if (const Chat* found = chat(chatID)) {
        for (const ConversationMessage& message : found->messages) {
            if (message.isSystemLine)
                texts.append(message.text);
        }
    }
    return texts;
}

const Chat* FakeChatStore::chat(const QUuid& chatID) const
{
    const auto found
        = std::find_if(m_chats.cbegin(), m_chats.cend(), [&](const Chat& chat) { return chat.id == chatID; });
    return found == m_chats.cend() ? nullptr : &*found;
}

bool FakeChatStore::isWozzleBusy(const QUuid& chatID) const
{
    const Chat* found = chat(chatID);
    return found && std::any_of(found->messages.cbegin(), found->messages.cend(), [](const ConversationMessage& m) {
        return m.work && WozzleWork::isUnfinished(m.work->state);
    });
}

std::optional<QUuid> FakeChatStore::appendLine(const QString& text, const QUuid& chatID)
{
    if (!chat(chatID))
        return std::nullopt;
    ConversationMessage line;
    line.role = ConversationMessage::Role::Assistant;
    line.text = text;
    line.timestamp = m_clock.now();
    line.isNote = true;
    line.isSystemLine = true;
    return addMessage(chatID, line);
}

void FakeChatStore::removeMessages(const QList<QUuid>& messageIDs, const QUuid& chatID)
{
    if (chat(chatID))
        edit(chatID).messages.removeIf([&](const ConversationMessage& m) { return messageIDs.contains(m.id); });
}

std::optional<WozzleWork> FakeChatStore::work(const QUuid& messageID, const QUuid& chatID) const
{
    const Chat* found = chat(chatID);
    if (!found)
        return std::nullopt;
    for (const ConversationMessage& message : found->messages) {
        if (message.id == messageID)
            return message.work.toOptional();
    }
    return std::nullopt;
}

} // namespace velkin
