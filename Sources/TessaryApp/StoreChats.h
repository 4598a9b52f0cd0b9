#pragma once

#include "Core/Contracts/MemoryChats.h"
#include "Core/Contracts/RoutineChats.h"

namespace velkin {

class ChatStore;

// The chat store as the routine and memory services see it. Main thread.
class StoreChats final : public RoutineChats, public MemoryChats {
public:
    explicit StoreChats(ChatStore& store) : m_store(store) { }

    // RoutineChats
    const Chat* chat(const QUuid& chatID) const override;
    bool isWozzleBusy(const QUuid& chatID) const override;
    std::optional<QUuid> appendLine(const QString& text, const QUuid& chatID) override;
    void removeMessages(const QList<QUuid>& messageIDs, const QUuid& chatID) override;
    std::optional<WozzleWork> work(const QUuid& messageID, const QUuid& chatID) const override;

    // MemoryChats
    const QList<Chat>& chats() const override;
    std::optional<QUuid> turnChatID() const override;

private:
    ChatStore& m_store;
};

} // namespace velkin
