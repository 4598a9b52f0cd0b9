#pragma once

#include "Core/Chats/Chat.h"
#include "Core/Support/DataFile.h"

#include <QList>

#include <functional>

namespace velkin {

// Where the chat store keeps the whole chat list. A list that cannot be read
// loads as empty (a damaged file is kept aside, never overwritten), and a
// failed save keeps the previous file, to be replaced by the store's next
// save; how each save ended is told to `setOnSaved`'s callback.
class ChatArchiving {
public:
    virtual ~ChatArchiving() = default;

    // The chats in their stored order.
    virtual QList<Chat> load() = 0;
    // Replaces the stored list. May return before the list is written.
    virtual void save(const QList<Chat>& chats) = 0;
    // Returns once every save made so far is written (or has failed).
    virtual void flush() { }

    // How a save that reached the disk, or failed to, ended; called on the
    // thread that wrote, which may be another than the saver's.
    using Saved = std::function<void(const DataFile::WriteResult& result)>;
    // Set before the first save. An archive in memory has nothing to tell.
    virtual void setOnSaved(Saved) { }
};

} // namespace velkin
