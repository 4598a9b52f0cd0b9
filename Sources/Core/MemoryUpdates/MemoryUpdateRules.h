#pragma once

#include "Core/Chats/Chat.h"
#include "Core/Conversation/ConversationMessage.h"
#include "Core/Memory/MemoryState.h"
#include "Core/Memory/MemoryUpdateRequest.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QUuid>

#include <chrono>
#include <optional>

namespace velkin {

// A chat with messages not yet handed to the server.
struct MemoryCandidate {
    QUuid chatID;
    // The chat's title for the server.
    QString title;
    // An agent chat.
    bool isWozzle = false;
    // The new messages in chat order; never empty.
    QList<ConversationMessage> messages;

    bool operator==(const MemoryCandidate&) const = default;

    // The timestamp of the last new message.
    QDateTime newest() const { return messages.last().timestamp; }
    int exchanges() const;
};

// One update, with the cursors to store once the server accepts it.
struct MemoryRun {
    MemoryUpdateRequest request;
    // Per chat taken into the update, the timestamp of its newest new message.
    QMap<QUuid, QDateTime> cursors;

    bool operator==(const MemoryRun&) const = default;
};

} // namespace velkin

// The three steps by which the memory keeper picks the chats with new lines,
// decides when to send them and builds the update, with the keeper's counts
// and times. Pure: the chats, the sync state and the time are always given.
// Texts are measured in UTF-16 code units.
namespace velkin::MemoryUpdateRules {

// The longest message text and chat title in an update.
inline constexpr qsizetype messageLimit = 1000;
inline constexpr qsizetype titleLimit = 60;
// The most messages and chats in one update.
inline constexpr qsizetype maximumMessages = 40;
inline constexpr qsizetype maximumChats = 10;
// A chat with an exchange is due once its newest new message is this old.
inline constexpr std::chrono::seconds quietSeconds { 120 };
// A chat with this many exchanges is due at once.
inline constexpr int dueExchanges = 6;
// An update is due this long after a remember request; also the delay of the
// keeper's extra tick.
inline constexpr std::chrono::seconds rememberDelaySeconds { 5 };
// After a failed update the keeper sends nothing for this long.
inline constexpr std::chrono::seconds failureWaitSeconds { 60 };
// Interval of the keeper's loop.
inline constexpr std::chrono::seconds tickSeconds { 30 };

// User messages directly followed by an assistant message.
int exchanges(const QList<ConversationMessage>& messages);

// The chat's messages after the cursor that still have to go to the server.
// The scan stops at an unfinished agent run, so the cursor never passes it;
// notes, blank messages and failed or stopped runs are passed over.
QList<ConversationMessage> newMessages(const Chat& chat, const std::optional<QDateTime>& cursor);

// The chats with new messages, in the order given, leaving out `busy` (the
// chat of the turn in progress).
QList<MemoryCandidate> candidates(const QList<Chat>& chats, const QMap<QString, QDateTime>& cursors,
    const std::optional<QUuid>& busy);

// Whether to send an update now.
bool isDue(const QList<MemoryCandidate>& candidates, const MemoryState& state, const QDateTime& now);

// The update to send: the ten chats with the latest news, their forty newest
// messages and the oldest ten pending lines. Nothing when there is nothing.
std::optional<MemoryRun> run(const QList<MemoryCandidate>& candidates, const QList<RememberedLine>& pending);

} // namespace velkin::MemoryUpdateRules
