#pragma once

#include "Core/Contracts/MemoryChats.h"
#include "Core/Contracts/RoutineChats.h"
#include "Core/Support/Clock.h"

#include <QList>
#include <QStringList>

namespace velkin {

// The chat store as the routine and memory services see it, over a plain
// list of chats. System lines are stamped with the given clock.
class FakeChatStore final : public RoutineChats, public MemoryChats {
public:
    explicit FakeChatStore(const Clock& clock) : m_clock(clock) { }

    // A new agent chat named `name`, or a plain chat without a profile.
    QUuid addWozzleChat(const QString& name);
    QUuid addPlainChat();
    Chat& edit(const QUuid& chatID);
    void removeChat(const QUuid& chatID);
    QUuid addMessage(const QUuid& chatID, ConversationMessage message);
    void setTurnChat(std::optional<QUuid> chatID) { m_turnChatID = chatID; }

    // The texts of the chat's system lines, oldest first.
    QStringList lines(const QUuid& chatID) const;

    const Chat* chat(const QUuid& chatID) const override;
    bool isWozzleBusy(const QUuid& chatID) const override;
    std::optional<QUuid> appendLine(const QString& text, const QUuid& chatID) override;
    void removeMessages(const QList<QUuid>& messageIDs, const QUuid& chatID) override;
    std::optional<WozzleWork> work(const QUuid& messageID, const QUuid& chatID) const override;

    const QList<Chat>& chats() const override { return m_chats; }
    std::optional<QUuid> turnChatID() const override { return m_turnChatID; }

private:
    const Clock& m_clock;
    QList<Chat> m_chats;
    std::optional<QUuid> m_turnChatID;
};

} // namespace velkin
