#pragma once

#include "Core/Chats/Chat.h"

#include <QList>

namespace velkin {

// Where the chat store keeps the whole chat list. Neither operation reports
// an error: a list that cannot be read loads as empty (a damaged file is kept
// aside, never overwritten), and a failed save keeps the previous file, to
// be replaced by the store's next save.
class ChatArchiving {
public:
    virtual ~ChatArchiving() = default;

    // The chats in their stored order.
    virtual QList<Chat> load() = 0;
    // Replaces the stored list. May return before the list is written.
    virtual void save(const QList<Chat>& chats) = 0;
    // Returns once every save made so far is written (or has failed).
    virtual void flush() { }
};

} // namespace velkin
