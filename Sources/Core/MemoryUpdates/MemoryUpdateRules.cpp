/*
 * Turns chats into a memory update in three steps: candidates() gathers each chat's messages past
 * its cursor through newMessages(), isDue() decides from their exchanges and age whether to send,
 * and run() trims them to the limits and returns the request with the new cursors. Nothing is
 * stored here, so the new cursors count only when the caller passes them back in. They leave run()
 * keyed by QUuid, while candidates() looks them up by the text of UuidText::format().
 */
#include "Core/MemoryUpdates/MemoryUpdateRules.h"

#include "Core/Memory/MemoryRules.h"
#include "Core/Support/Text.h"
#include "Core/Support/UuidText.h"

#include <QSet>

#include <algorithm>

namespace velkin {

namespace {

qint64 msecs(std::chrono::seconds duration)
{
    return std::chrono::milliseconds(duration).count();
}

MemoryMessage memoryMessage(const ConversationMessage& message)
{
    const MemorySpeaker speaker
        = message.role == ConversationMessage::Role::User ? MemorySpeaker::User : MemorySpeaker::Assistant;
    return { speaker,
        MemoryRules::clipAtLine(Text::trimmedWhitespaceAndNewlines(message.text), MemoryUpdateRules::messageLimit) };
}

} // namespace

int MemoryCandidate::exchanges() const
{
    return MemoryUpdateRules::exchanges(messages);
}

int MemoryUpdateRules::exchanges(const QList<ConversationMessage>& messages)
{
    int count = 0;
    // Only direct neighbours count: User, User, Assistant, Assistant is one exchange. Testing
    // index + 1 keeps lists of no or one message out of the loop.
    for (qsizetype index = 0; index + 1 < messages.size(); ++index) {
        if (messages[index].role == ConversationMessage::Role::User
            && messages[index + 1].role == ConversationMessage::Role::Assistant)
            ++count;
    }
    return count;
}

QList<ConversationMessage> MemoryUpdateRules::newMessages(const Chat& chat, const std::optional<QDateTime>& cursor)
{
    QList<ConversationMessage> taken;
    for (const ConversationMessage& message : chat.messages) {
        // A message at exactly the cursor's time counts as handed over, because the cursor is the
        // timestamp of the last message taken.
        if (cursor && message.timestamp <= *cursor)
            continue;
        // This must stop, not skip: taking a later message would move the cursor beyond the
        // unfinished run, and the check above would then pass over that run once it is done.
        if (message.work && WozzleWork::isUnfinished(message.work->state))
            break;
        if (message.isNote)
            continue;
        if (Text::trimmedWhitespaceAndNewlines(message.text).isEmpty())
            continue;
        if (message.work
            && (message.work->state == WozzleWork::State::Failed || message.work->state == WozzleWork::State::Stopped))
            continue;
        taken.append(message);
    }
    return taken;
}

QList<MemoryCandidate> MemoryUpdateRules::candidates(const QList<Chat>& chats, const QMap<QString, QDateTime>& cursors,
    const std::optional<QUuid>& busy)
{
    QList<MemoryCandidate> result;
    for (const Chat& chat : chats) {
        if (busy && chat.id == *busy)
            continue;
        const auto cursor = cursors.constFind(UuidText::format(chat.id));
        QList<ConversationMessage> messages
            = newMessages(chat, cursor == cursors.cend() ? std::nullopt : std::optional(cursor.value()));
        // newest() reads the last message, so a candidate without messages must not get through.
        if (messages.isEmpty())
            continue;
        result.append({ chat.id, chat.title(), chat.wozzle.has_value(), std::move(messages) });
    }
    return result;
}

bool MemoryUpdateRules::isDue(const QList<MemoryCandidate>& candidates, const MemoryState& state, const QDateTime& now)
{
    // A remember request needs no complete exchange: 5,000 ms after it, one candidate or one
    // pending line is enough. Without either there would be nothing to send.
    if (state.rememberedAt && state.rememberedAt->msecsTo(now) >= msecs(rememberDelaySeconds)
        && (!candidates.isEmpty() || !state.pending.isEmpty()))
        return true;
    return std::any_of(candidates.cbegin(), candidates.cend(), [&](const MemoryCandidate& candidate) {
        const int count = candidate.exchanges();
        if (count >= dueExchanges)
            return true;
        // The comparison is strict, so at exactly 120,000 ms the chat still waits. A chat holding
        // just a user message never becomes due here, however old it is.
        return count >= 1 && candidate.newest().msecsTo(now) > msecs(quietSeconds);
    });
}

std::optional<MemoryRun> MemoryUpdateRules::run(const QList<MemoryCandidate>& candidates,
    const QList<RememberedLine>& pending)
{
    QList<MemoryCandidate> kept = candidates;
    // Oldest news first, so the slice below keeps the chats at the end, and the request lists its
    // chats in this order too.
    std::stable_sort(kept.begin(), kept.end(),
        [](const MemoryCandidate& a, const MemoryCandidate& b) { return a.newest() < b.newest(); });
    if (kept.size() > maximumChats)
        kept = kept.sliced(kept.size() - maximumChats);

    struct Position {
        qsizetype candidate;
        qsizetype message;
        QDateTime timestamp;
    };
    QList<Position> positions;
    for (qsizetype c = 0; c < kept.size(); ++c) {
        for (qsizetype m = 0; m < kept[c].messages.size(); ++m)
            positions.append({ c, m, kept[c].messages[m].timestamp });
    }
    // Messages of all kept chats compete for the same places, newest first, so a busy chat can
    // push out another one entirely.
    std::stable_sort(positions.begin(), positions.end(),
        [](const Position& a, const Position& b) { return a.timestamp > b.timestamp; });
    if (positions.size() > maximumMessages)
        positions.resize(maximumMessages);

    QList<QSet<qsizetype>> takenMessages(kept.size());
    for (const Position& position : positions)
        takenMessages[position.candidate].insert(position.message);

    MemoryRun run;
    for (qsizetype c = 0; c < kept.size(); ++c) {
        const MemoryCandidate& candidate = kept[c];
        // The cursor covers all the chat's new messages, also those cut by the limit: of 50 in a
        // single chat the newest 40 are sent, and the cursor still stands at the last of the 50.
        run.cursors.insert(candidate.chatID, candidate.newest());
        if (takenMessages[c].isEmpty())
            continue;
        MemoryChat chat { MemoryRules::clipAtLine(candidate.title, titleLimit), candidate.isWozzle, {} };
        // The positions were sorted newest first; walking the messages by index puts the taken
        // ones back in chat order.
        for (qsizetype m = 0; m < candidate.messages.size(); ++m) {
            if (takenMessages[c].contains(m))
                chat.messages.append(memoryMessage(candidate.messages[m]));
        }
        run.request.chats.append(std::move(chat));
    }
    run.request.remembered = pending.first(std::min(pending.size(), MemoryRules::maximumPending));
    if (run.request.chats.isEmpty() && run.request.remembered.isEmpty())
        return std::nullopt;
    return run;
}

} // namespace velkin
