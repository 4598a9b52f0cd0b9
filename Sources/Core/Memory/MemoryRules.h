#pragma once

#include "Core/Chats/Chat.h"
#include "Core/Conversation/ConversationMessage.h"
#include "Core/Memory/MemoryFile.h"
#include "Core/Memory/MemoryState.h"
#include "Core/Memory/MemoryUpdateRequest.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringView>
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

// The rules of the user's memory: the size limits of its texts, cleaning a
// remembered line, cutting a text at a line end, a short fingerprint of a
// text, the UTC day of a time, and the three steps by which the keeper picks
// the chats with new lines, decides when to send them and builds the update.
// Pure: the chats, the sync state and the time are always given. Texts are
// measured in UTF-16 code units.
namespace velkin::MemoryRules {

// The longest profile and volatile texts handed to turns and agents.
inline constexpr qsizetype profileLimit = 3000;
inline constexpr qsizetype volatileLimit = 2000;
// The longest part of an agent's own memory file put into its instructions.
inline constexpr qsizetype wozzleMemoryLimit = 2000;
// The longest remembered line.
inline constexpr qsizetype lineLimit = 200;
// The most remember tags taken from one voice reply.
inline constexpr int maximumTagsPerReply = 2;
// The longest message text and chat title in an update.
inline constexpr qsizetype messageLimit = 1000;
inline constexpr qsizetype titleLimit = 60;
// The most messages and chats in one update.
inline constexpr qsizetype maximumMessages = 40;
inline constexpr qsizetype maximumChats = 10;
// The most pending remembered lines kept, and sent in one update.
inline constexpr qsizetype maximumPending = 10;
// A chat with an exchange is due once its newest new message is this old.
inline constexpr std::chrono::seconds quietSeconds { 120 };
// A chat with this many exchanges is due at once.
inline constexpr int dueExchanges = 6;
// An update is due this long after a remember request; also the delay of the
// keeper's extra tick.
inline constexpr std::chrono::seconds rememberDelaySeconds { 5 };
// After a failed update the keeper sends nothing for this long.
inline constexpr std::chrono::seconds failureWaitSeconds { 60 };
// A pull older than this makes the next refresh pull again.
inline constexpr std::chrono::seconds pullAgeSeconds { 600 };
// Interval of the keeper's loop.
inline constexpr std::chrono::seconds tickSeconds { 30 };

qsizetype limit(MemoryFile file);

// The text cut to at most `limit` units, at the last line feed within reach
// when there is one (the line feed itself dropped), else at `limit` (one
// less before a high surrogate). Nothing is appended.
QString clipAtLine(QStringView text, qsizetype limit);

// A remembered line made fit for the memory documents: one line, trimmed,
// without a leading "- " list marker, at most `lineLimit` units (never
// ending inside a surrogate pair). Nothing when no text is left.
std::optional<QString> line(QStringView text);

// The 64-bit FNV-1a hash of the text's UTF-8 bytes in lower-case hexadecimal,
// without leading zeros.
QString fingerprint(QStringView text);

// "YYYY-MM-DD" of the time in UTC.
QString utcDay(const QDateTime& time);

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

} // namespace velkin::MemoryRules
