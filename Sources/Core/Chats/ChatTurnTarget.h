#pragma once

#include <QUuid>

#include <optional>

namespace velkin {

// Where a turn or a note goes: an existing chat, or a new chat that the
// caller creates when it writes the first message.
class ChatTurnTarget {
public:
    static ChatTurnTarget chat(const QUuid& id) { return ChatTurnTarget(id); }
    static ChatTurnTarget newChat() { return ChatTurnTarget(std::nullopt); }

    // The chat's id; nothing for a new chat.
    const std::optional<QUuid>& chatID() const { return m_chatID; }
    bool isNewChat() const { return !m_chatID; }

    bool operator==(const ChatTurnTarget&) const = default;

private:
    explicit ChatTurnTarget(std::optional<QUuid> chatID) : m_chatID(chatID) { }

    std::optional<QUuid> m_chatID;
};

} // namespace velkin
