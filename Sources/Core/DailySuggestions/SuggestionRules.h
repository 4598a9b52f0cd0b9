#pragma once

#include "Core/Chats/Chat.h"
#include "Core/Contracts/SuggestionRequest.h"
#include "Core/Integrations/AppNames.h"
#include "Core/Suggestions/AnsweredSuggestion.h"
#include "Core/Suggestions/Suggestion.h"
#include "Core/Suggestions/SuggestionBatch.h"
#include "Core/Suggestions/SuggestionState.h"
#include "Core/Support/Calendar.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QUuid>

#include <chrono>
#include <optional>

// The decisions about the daily suggestion cards that need no window, clock
// or network: which cards still wait, when a new batch is due, what a request
// for one sends, which history is kept, the task an accepted card hands its
// agent, and the texts of the suggestions row and header. Character counts
// are user-perceived characters.
namespace velkin::SuggestionRules {

// Minimum spacing of two batch attempts, and after one that found the server
// unreachable.
inline constexpr std::chrono::seconds retryAfter { 3600 };
inline constexpr std::chrono::seconds unreachableRetryAfter { 120 };
// Agent runs reported to the server: how old at most, how many per agent.
inline constexpr std::chrono::seconds recentWindow { 259200 };
inline constexpr qsizetype recentRuns = 3;
inline constexpr qsizetype maximumWozzles = 20;
inline constexpr qsizetype historyLimit = 30;
inline constexpr std::chrono::seconds historyAge { 1209600 };
// Characters of a run's task or result, of a refusal reason, of an agent's
// name and job as sent.
inline constexpr qsizetype runLimit = 300;
inline constexpr qsizetype reasonLimit = 200;
inline constexpr qsizetype nameLimit = 20;
inline constexpr qsizetype jobLimit = 90;
inline constexpr QStringView caughtUp = u"All caught up. New ideas tomorrow.";

// What must hold before any batch is fetched.
struct Conditions {
    // The suggestions setting is on.
    bool enabled = false;
    bool signedIn = false;
    // No first-run intro, permission set-up or tour is running.
    bool pastOnboarding = false;

    bool operator==(const Conditions&) const = default;
};

// The batch's unanswered cards whose agent chat still exists with a profile,
// in batch order, each named with its agent's current name.
QList<Suggestion> pending(const std::optional<SuggestionBatch>& batch, const QList<Chat>& chats);

// The first waiting card's title, or `caughtUp`.
QString rowPreview(const QStringList& pendingTitles);

// "2 ideas, ready when you are. Last checked 7:05 AM."
QString subtitle(qsizetype count, const QDateTime& checkedAt, const Calendar& calendar);

// Whether a new batch should be fetched now. A forced check skips every rule
// of time, never the conditions nor the need for an agent.
bool isDue(const SuggestionState& state, const QDateTime& now, const Conditions& conditions, bool hasWozzles,
    bool forced, const Calendar& calendar);

// The request for a batch: the 20 newest agents with their recent runs, the
// given history, the time and zone; no findings.
SuggestionRequest request(
    const QList<Chat>& chats, const QList<AnsweredSuggestion>& answered, const QDateTime& now, const QTimeZone& timeZone);

// The stored history, with the seen but unanswered cards of a seen batch.
QList<AnsweredSuggestion> requestHistory(const SuggestionState& state, const QDateTime& now);

// The history to keep after adding `entry`: none 14 days old or older, newest
// first, at most 30.
QList<AnsweredSuggestion> history(
    const QList<AnsweredSuggestion>& answered, const std::optional<AnsweredSuggestion>& entry, const QDateTime& now);

// The card's task, with a line naming its source (an app by its display
// name).
QString taskText(const Suggestion& card, const AppNames& appNames);

// White space collapsed; over `limit` characters, cut at the last space
// before the limit and ended with "…".
QString clip(QStringView text, qsizetype limit);
// White space collapsed, at most 20 characters, no ellipsis.
QString sentName(QStringView name);

} // namespace velkin::SuggestionRules
