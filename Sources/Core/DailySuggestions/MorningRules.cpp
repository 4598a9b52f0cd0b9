/*
 * Decides when the morning greeting may be up and what it says, working only from the values
 * passed in. The start of the morning bounds the window and also marks a morning as settled, so
 * settling can run on every check and still count that morning once. The decision weighs the armed
 * batch, the rest and the surroundings, while the greeting itself is put together separately from
 * the waiting cards.
 */
#include "Core/DailySuggestions/MorningRules.h"

#include "Core/Routines/WallClock.h"

#include <QSet>

#include <cmath>

namespace velkin::MorningRules {

namespace {

QDateTime atHour(const QDateTime& date, int hour, const Calendar& calendar)
{
    // If no instant is found for that hour, the given time itself comes back.
    return WallClock::instant(calendar.day(date), QTime(hour, 0), calendar.timeZone()).value_or(date);
}

// The first white-space separated word.
std::optional<QString> firstWord(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace())
        ++start;
    qsizetype end = start;
    while (end < text.size() && !text[end].isSpace())
        ++end;
    if (end == start)
        return std::nullopt;
    return text.mid(start, end - start).toString();
}

} // namespace

QDateTime morningStart(const QDateTime& date, const Calendar& calendar)
{
    return atHour(date, startHour, calendar);
}

QDateTime noon(const QDateTime& date, const Calendar& calendar)
{
    return atHour(date, helloEndHour, calendar);
}

bool isMorning(const QDateTime& date, const Calendar& calendar)
{
    // The window is half open: 06:00 belongs to it, 12:00 does not.
    return date >= morningStart(date, calendar) && date < noon(date, calendar);
}

bool isResting(const SuggestionMorning& morning, const QDateTime& now)
{
    return morning.restUntil && now < *morning.restUntil;
}

SuggestionMorning settle(const SuggestionMorning& morning, const QDateTime& now, const Calendar& calendar)
{
    const QDateTime start = morningStart(now, calendar);
    if (now < start || morning.settledMorning == start)
        return morning;
    const QDateTime previous = calendar.addingDays(start, -1).value_or(start);
    // A last settled morning before yesterday's breaks the run. Settled on Monday and next on
    // Wednesday, Monday 06:00 is earlier than Tuesday 06:00, so the count starts again at 0.
    const bool gap = morning.settledMorning && *morning.settledMorning < previous;
    const qint64 stored = morning.ignoredMornings;
    // Only a dismissed greeting extends the count, which stops at the largest value instead of
    // overflowing.
    const qint64 count = morning.dismissedBatchID && !gap
        ? (stored == std::numeric_limits<qint64>::max() ? stored : stored + 1)
        : 0;

    SuggestionMorning settled = morning;
    settled.ignoredMornings = count;
    settled.dismissedBatchID.reset();
    settled.helloBatchID.reset();
    settled.settledMorning = start;
    // With 2 stored, a third dismissed morning reaches the limit: the rest runs 5 calendar days
    // from this morning's start and the count returns to 0.
    if (count >= ignoredLimit) {
        settled.restUntil = calendar.addingDays(start, restDays);
        settled.ignoredMornings = 0;
    }
    return settled;
}

HelloDecision helloDecision(const SuggestionState& state, qsizetype pendingCount, const QDateTime& now,
    const Calendar& calendar, const HelloSurroundings& surroundings, bool isShowing)
{
    if (!state.batch || state.morning.helloBatchID != state.batch->id || pendingCount < 1
        || isResting(state.morning, now))
        return HelloDecision::Hide;
    const HelloSurroundings& s = surroundings;
    if (!(s.enabled && s.signedIn && s.pastOnboarding) || s.isHomeOpen || s.isBusy)
        return HelloDecision::Hide;
    // Noon and idle time limit only a greeting coming up; one already showing passes here and
    // stays.
    if (isShowing)
        return HelloDecision::Show;
    const QDateTime& checkedAt = state.batch->checkedAt;
    // Noon is that of the day the batch was checked, so a batch from yesterday raises no greeting
    // today. A check time still ahead of the clock hides it too.
    if (now >= noon(checkedAt, calendar) || now < checkedAt)
        return HelloDecision::Hide;
    // NaN compares false with everything, so an unknown idle time needs its own test to hide the
    // greeting.
    if (std::isnan(s.secondsSinceInput) || s.secondsSinceInput >= activeWithin)
        return HelloDecision::Hide;
    return HelloDecision::ShowUnlessQuiet;
}

std::optional<MorningHello> hello(const QUuid& batchID, const QList<Suggestion>& pending, const QList<Chat>& chats,
    const std::optional<QString>& firstName)
{
    if (pending.isEmpty())
        return std::nullopt;
    MorningHello made { .batchID = batchID };
    QSet<QUuid> seen;
    for (const Suggestion& card : pending) {
        // The limit counts faces found, not cards, so cards without a profile use up no place.
        if (made.looks.size() >= maximumFaces)
            break;
        // Several cards from one chat give a single face.
        if (seen.contains(card.wozzleChatID))
            continue;
        seen.insert(card.wozzleChatID);
        const auto chat = std::find_if(
            chats.cbegin(), chats.cend(), [&](const Chat& candidate) { return candidate.id == card.wozzleChatID; });
        if (chat != chats.cend() && chat->wozzle)
            made.looks.append(chat->wozzle->look);
    }
    made.greeting = greeting(firstName);
    made.line = line(pending.size());
    made.preview = QStringLiteral("\u201C") + pending.first().title + QStringLiteral("\u201D");
    return made;
}

QString greeting(const std::optional<QString>& firstName)
{
    if (!firstName || firstName->isEmpty())
        return QStringLiteral("Morning.");
    return QStringLiteral("Morning, %1.").arg(*firstName);
}

QString line(qsizetype count)
{
    if (count == 1)
        return QStringLiteral("1 idea from your Velkins is ready.");
    return QStringLiteral("%1 ideas from your Velkins are ready.").arg(count);
}

std::optional<QString> firstName(const std::optional<QString>& accountName, QStringView fullName)
{
    if (accountName) {
        // An account name of only white space yields no word, and the full name is tried.
        if (auto word = firstWord(*accountName))
            return word;
    }
    return firstWord(fullName);
}

} // namespace velkin::MorningRules
