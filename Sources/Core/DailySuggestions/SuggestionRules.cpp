/*
 * Filters, times and words the daily suggestions without keeping any state of its own. A fetch is
 * gated by the conditions, the rest, the morning's start, the batch already held and the last
 * attempt. The request joins clipped agent data with a history that is trimmed by age and then by
 * count. Cards are matched to chats by identifier, so a card whose chat or profile is gone drops
 * out of the waiting list.
 */
#include "Core/DailySuggestions/SuggestionRules.h"

#include "Core/Chats/ChatText.h"
#include "Core/DailySuggestions/MorningRules.h"
#include "Core/Support/Text.h"

#include <algorithm>

namespace velkin::SuggestionRules {

namespace {

// Null both for a missing chat and for one without a profile. The pointer leads into the caller's
// list and holds only while that list lives unchanged.
const Chat* chatWithProfile(const QList<Chat>& chats, const QUuid& chatID)
{
    const auto found = std::find_if(chats.cbegin(), chats.cend(), [&](const Chat& chat) { return chat.id == chatID; });
    return found != chats.cend() && found->wozzle ? &*found : nullptr;
}

qint64 secondsBetween(const QDateTime& from, const QDateTime& to)
{
    return from.secsTo(to);
}

// The text of the nearest user message before `index` that is not a run.
QString taskBefore(const QList<ConversationMessage>& messages, qsizetype index)
{
    for (qsizetype earlier = index - 1; earlier >= 0; --earlier) {
        const ConversationMessage& message = messages[earlier];
        if (message.role == ConversationMessage::Role::User && !message.work)
            return message.text;
    }
    // An empty task makes recentRunsOf pass over the run.
    return {};
}

QList<SuggestionRecentRun> recentRunsOf(const Chat& chat, const QDateTime& now)
{
    QList<SuggestionRecentRun> runs;
    // Walking back from the last message lets the cap of three keep the runs nearest the end of
    // the chat. Runs skipped below do not count towards it.
    for (qsizetype index = chat.messages.size() - 1; index >= 0 && runs.size() < SuggestionRules::recentRuns; --index) {
        const ConversationMessage& message = chat.messages[index];
        if (!message.work || message.work->state != WozzleWork::State::Done || !message.work->finishedAt)
            continue;
        const QDateTime finishedAt = *message.work->finishedAt;
        // A run exactly 259200 seconds old is still reported.
        if (secondsBetween(finishedAt, now) > recentWindow.count())
            continue;
        const QString task = clip(taskBefore(chat.messages, index), runLimit);
        if (task.isEmpty())
            continue;
        runs.append({ task, clip(message.text, runLimit), finishedAt });
    }
    return runs;
}

} // namespace

QList<Suggestion> pending(const std::optional<SuggestionBatch>& batch, const QList<Chat>& chats)
{
    QList<Suggestion> waiting;
    if (!batch)
        return waiting;
    for (const Suggestion& card : batch->cards) {
        const Chat* chat = card.answer ? nullptr : chatWithProfile(chats, card.wozzleChatID);
        if (!chat)
            continue;
        // The current name goes onto a copy, so the stored batch keeps the name it came with.
        Suggestion named = card;
        named.wozzleName = chat->wozzle->name;
        waiting.append(std::move(named));
    }
    return waiting;
}

QString rowPreview(const QStringList& pendingTitles)
{
    return pendingTitles.isEmpty() ? caughtUp.toString() : pendingTitles.first();
}

QString subtitle(qsizetype count, const QDateTime& checkedAt, const Calendar& calendar)
{
    const QString checked = QStringLiteral("Last checked %1.").arg(ChatText::clockTime(checkedAt, calendar));
    if (count == 0)
        return QStringLiteral("All caught up. ") + checked;
    if (count == 1)
        return QStringLiteral("1 idea, ready when you are. ") + checked;
    return QStringLiteral("%1 ideas, ready when you are. ").arg(count) + checked;
}

bool isDue(const SuggestionState& state, const QDateTime& now, const Conditions& conditions, bool hasWozzles,
    bool forced, const Calendar& calendar)
{
    const bool ok = conditions.enabled && conditions.signedIn && conditions.pastOnboarding && hasWozzles;
    // A forced check ends here, before the rest, the morning and the retry spacing are looked at.
    if (!ok || forced)
        return ok;
    if (MorningRules::isResting(state.morning, now))
        return false;
    const QDateTime start = MorningRules::morningStart(now, calendar);
    if (now < start)
        return false;
    // A batch checked since this morning's start settles the day. One checked at 05:50 does not,
    // nor does one whose check time lies ahead of the clock.
    if (state.batch && state.batch->checkedAt >= start && state.batch->checkedAt <= now)
        return false;
    if (!state.lastAttemptAt)
        return true;
    // Counted in milliseconds: 3600.5 s after an attempt is past the hour,
    // which whole seconds would round back onto it.
    const qint64 since = state.lastAttemptAt->msecsTo(now);
    // An attempt dated in the future, as after the clock is set back, must not hold off the next
    // one.
    if (since < 0)
        return true;
    const auto wait = state.lastAttemptUnreachable ? unreachableRetryAfter : retryAfter;
    // The wait must be exceeded: exactly 3600 s after an attempt is not yet due, 3600.5 s is.
    return since > std::chrono::duration_cast<std::chrono::milliseconds>(wait).count();
}

SuggestionRequest request(
    const QList<Chat>& chats, const QList<AnsweredSuggestion>& answered, const QDateTime& now, const QTimeZone& timeZone)
{
    QList<const Chat*> wozzles;
    for (const Chat& chat : chats) {
        if (chat.wozzle)
            wozzles.append(&chat);
    }
    // Sorting newest first has to come before the cut to 20. Chats created at the same time keep
    // their list order.
    std::stable_sort(wozzles.begin(), wozzles.end(),
        [](const Chat* a, const Chat* b) { return a->createdAt > b->createdAt; });
    SuggestionRequest made { .answered = answered, .localTime = now, .timeZone = timeZone };
    // The smaller of the two sizes keeps first() within the list: 25 agents give 20, 7 give 7.
    for (const Chat* chat : wozzles.first(std::min(wozzles.size(), maximumWozzles))) {
        made.wozzles.append({ chat->id, sentName(chat->wozzle->name), clip(chat->wozzle->job, jobLimit),
            recentRunsOf(*chat, now) });
    }
    return made;
}

QList<AnsweredSuggestion> requestHistory(const SuggestionState& state, const QDateTime& now)
{
    QList<AnsweredSuggestion> entries = state.answered;
    // Cards of a batch that was not yet seen are left out, since the user has passed over nothing.
    // The additions go into a local copy, not into the stored history.
    if (state.batch && state.batch->seenAt) {
        for (const Suggestion& card : state.batch->cards) {
            if (!card.answer)
                entries.append({ card.wozzleName, card.title, AnsweredSuggestion::Answer::Seen, std::nullopt,
                    *state.batch->seenAt });
        }
    }
    return history(entries, std::nullopt, now);
}

QList<AnsweredSuggestion> history(
    const QList<AnsweredSuggestion>& answered, const std::optional<AnsweredSuggestion>& entry, const QDateTime& now)
{
    QList<AnsweredSuggestion> kept;
    if (entry)
        kept.append(*entry);
    // The new entry stands first, and the stable sort keeps it ahead of older entries with the
    // same time.
    kept.append(answered);
    // An entry exactly 1209600 seconds old is already dropped.
    kept.removeIf([&](const AnsweredSuggestion& item) { return secondsBetween(item.at, now) >= historyAge.count(); });
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.at > b.at; });
    // The list is newest first by now, so shortening it loses the oldest entries.
    if (kept.size() > historyLimit)
        kept.resize(historyLimit);
    return kept;
}

QString taskText(const Suggestion& card, const AppNames& appNames)
{
    if (!card.source)
        return card.task;
    const SuggestionSource& source = *card.source;
    const QString dash = QStringLiteral(" \u2014 ");
    if (source.app) {
        // A source with an app reads "Source: app — title: detail — address", where an empty
        // detail and a missing address are left out.
        QString line = QStringLiteral("Source: ") + appNames.name(*source.app) + dash + source.title;
        if (source.detail && !source.detail->isEmpty())
            line += QStringLiteral(": ") + *source.detail;
        if (source.url)
            line += dash + source.url->toString(QUrl::FullyEncoded);
        return card.task + QStringLiteral("\n\n") + line;
    }
    if (source.url)
        return card.task + QStringLiteral("\n\nSource: ") + source.title + dash + source.url->toString(QUrl::FullyEncoded);
    // A source with neither app nor address adds nothing, even when it has a title.
    return card.task;
}

QString clip(QStringView text, qsizetype limit)
{
    const QString collapsed = Text::collapsed(text);
    if (Text::characterCount(collapsed) <= limit)
        return collapsed;
    // One character is kept free for the ellipsis. "one two three" with a limit of 9 is first cut
    // to "one two ", then at its last space, giving "one two…". A prefix without a space is kept
    // whole, so a single long word is cut in the middle.
    QString prefix = Text::prefixCharacters(collapsed, std::max<qsizetype>(limit - 1, 0));
    const qsizetype space = prefix.lastIndexOf(u' ');
    if (space >= 0)
        prefix.truncate(space);
    return prefix + QStringLiteral("\u2026");
}

QString sentName(QStringView name)
{
    // The trim comes last because the cut at 20 characters can leave a space at the end.
    return Text::trimmedWhitespaceAndNewlines(Text::prefixCharacters(Text::collapsed(name), nameLimit));
}

} // namespace velkin::SuggestionRules
