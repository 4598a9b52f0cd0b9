#pragma once

#include "Core/Chats/Chat.h"
#include "Core/Wozzles/WozzleWork.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace velkin {

// The chat store as the routine scheduler and the routine call handler see
// it: agent chats, their system lines and their run records. Main thread only.
class RoutineChats {
public:
    virtual ~RoutineChats() = default;

    // The chat with that id, or null; valid until the store next changes.
    virtual const Chat* chat(const QUuid& chatID) const = 0;

    // Whether any message of the chat carries a waiting or working run;
    // false for an unknown chat.
    virtual bool isWozzleBusy(const QUuid& chatID) const = 0;

    // Appends a one-line system message and gives its id; nothing, and no
    // change, when no chat has that id.
    virtual std::optional<QUuid> appendLine(const QString& text, const QUuid& chatID) = 0;

    // Removes those messages from the chat; ids that are not there are ignored.
    virtual void removeMessages(const QList<QUuid>& messageIDs, const QUuid& chatID) = 0;

    // The run record of that message, or nothing when the chat, the message
    // or its record is missing.
    virtual std::optional<WozzleWork> work(const QUuid& messageID, const QUuid& chatID) const = 0;
};

} // namespace velkin
