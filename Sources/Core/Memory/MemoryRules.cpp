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
        MemoryRules::clipAtLine(Text::trimmedWhitespaceAndNewlines(message.text), MemoryRules::messageLimit) };
}

} // namespace

int MemoryCandidate::exchanges() const
{
    return MemoryRules::exchanges(messages);
}

qsizetype MemoryRules::limit(MemoryFile file)
{
    return file == MemoryFile::Profile ? profileLimit : volatileLimit;
}

QString MemoryRules::clipAtLine(QStringView text, qsizetype limit)
{
    if (text.size() <= limit)
        return text.toString();
    for (qsizetype position = limit; position >= 1; --position) {
        if (text[position] == u'\n')
            return text.first(position).toString();
    }
    const qsizetype cut = limit > 0 && text[limit - 1].isHighSurrogate() ? limit - 1 : limit;
    return text.first(std::max<qsizetype>(cut, 0)).toString();
}

std::optional<QString> MemoryRules::line(QStringView text)
{
    QString flat = text.toString();
    flat.replace(u'\r', u' ');
    flat.replace(u'\n', u' ');
    QString cleaned = Text::trimmedWhitespace(flat);
    // One list marker goes; a bare "-" is a marker with nothing after it.
    if (cleaned == u"-" || cleaned.startsWith(u"- "))
        cleaned = Text::trimmedWhitespace(QStringView(cleaned).sliced(1));
    if (cleaned.isEmpty())
        return std::nullopt;
    return clipAtLine(cleaned, lineLimit);
}

QString MemoryRules::fingerprint(QStringView text)
{
    quint64 hash = 14695981039346656037ULL;
    for (const char byte : text.toUtf8()) {
        hash ^= quint64(quint8(byte));
        hash *= 1099511628211ULL;
    }
    return QString::number(hash, 16);
}

QString MemoryRules::utcDay(const QDateTime& time)
{
    const QDate day = time.toUTC().date();
    return QString::asprintf("%04d-%02d-%02d", day.year(), day.month(), day.day());
}

int MemoryRules::exchanges(const QList<ConversationMessage>& messages)
{
    int count = 0;
    for (qsizetype index = 0; index + 1 < messages.size(); ++index) {
        if (messages[index].role == ConversationMessage::Role::User
            && messages[index + 1].role == ConversationMessage::Role::Assistant)
            ++count;
    }
    return count;
}

QList<ConversationMessage> MemoryRules::newMessages(const Chat& chat, const std::optional<QDateTime>& cursor)
{
    QList<ConversationMessage> taken;
    for (const ConversationMessage& message : chat.messages) {
        if (cursor && message.timestamp <= *cursor)
            continue;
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

QList<MemoryCandidate> MemoryRules::candidates(const QList<Chat>& chats, const QMap<QString, QDateTime>& cursors,
    const std::optional<QUuid>& busy)
{
    QList<MemoryCandidate> result;
    for (const Chat& chat : chats) {
        if (busy && chat.id == *busy)
            continue;
        const auto cursor = cursors.constFind(UuidText::format(chat.id));
        QList<ConversationMessage> messages
            = newMessages(chat, cursor == cursors.cend() ? std::nullopt : std::optional(cursor.value()));
        if (messages.isEmpty())
            continue;
        result.append({ chat.id, chat.title(), chat.wozzle.has_value(), std::move(messages) });
    }
    return result;
}

bool MemoryRules::isDue(const QList<MemoryCandidate>& candidates, const MemoryState& state, const QDateTime& now)
{
    if (state.rememberedAt && state.rememberedAt->msecsTo(now) >= msecs(rememberDelaySeconds)
        && (!candidates.isEmpty() || !state.pending.isEmpty()))
        return true;
    return std::any_of(candidates.cbegin(), candidates.cend(), [&](const MemoryCandidate& candidate) {
        const int count = candidate.exchanges();
        if (count >= dueExchanges)
            return true;
        return count >= 1 && candidate.newest().msecsTo(now) > msecs(quietSeconds);
    });
}

std::optional<MemoryRun> MemoryRules::run(const QList<MemoryCandidate>& candidates,
    const QList<RememberedLine>& pending)
{
    QList<MemoryCandidate> kept = candidates;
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
        run.cursors.insert(candidate.chatID, candidate.newest());
        if (takenMessages[c].isEmpty())
            continue;
        MemoryChat chat { clipAtLine(candidate.title, titleLimit), candidate.isWozzle, {} };
        for (qsizetype m = 0; m < candidate.messages.size(); ++m) {
            if (takenMessages[c].contains(m))
                chat.messages.append(memoryMessage(candidate.messages[m]));
        }
        run.request.chats.append(std::move(chat));
    }
    run.request.remembered = pending.first(std::min(pending.size(), maximumPending));
    if (run.request.chats.isEmpty() && run.request.remembered.isEmpty())
        return std::nullopt;
    return run;
}

} // namespace velkin
