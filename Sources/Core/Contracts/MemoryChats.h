#pragma once

#include "Core/Chats/Chat.h"

#include <QList>
#include <QUuid>

#include <optional>

namespace velkin {

// The chat store as the memory keeper sees it. Main thread only.
class MemoryChats {
public:
    virtual ~MemoryChats() = default;

    // Every chat, in the store's order.
    virtual const QList<Chat>& chats() const = 0;

    // The chat of the voice or typed turn in progress; nothing between turns.
    virtual std::optional<QUuid> turnChatID() const = 0;
};

} // namespace velkin
