#pragma once

#include "Core/Chats/Chat.h"
#include "Core/Contracts/MorningHello.h"
#include "Core/Suggestions/Suggestion.h"
#include "Core/Suggestions/SuggestionMorning.h"
#include "Core/Suggestions/SuggestionState.h"
#include "Core/Support/Calendar.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>
#include <QUuid>

#include <chrono>
#include <limits>
#include <optional>

namespace velkin {

// What the greeting decision needs to know of the user's situation.
struct HelloSurroundings {
    // Suggestions are switched on.
    bool enabled = false;
    bool signedIn = false;
    // No first-run intro, permission set-up or welcome tour is running.
    bool pastOnboarding = false;
    // Home is open, or still closing.
    bool isHomeOpen = false;
    // A voice turn, a dictation, the home tour or the notch text box.
    bool isBusy = true;
    // Since the user's last input; not a number when unknown.
    double secondsSinceInput = std::numeric_limits<double>::infinity();
    // Home is open on the suggestions page (read by the morning cycle).
    bool isSuggestionsOpen = false;

    bool operator==(const HelloSurroundings&) const = default;

    // For when the live surroundings cannot be had: always hidden.
    static HelloSurroundings away() { return {}; }
};

enum class HelloDecision {
    // No greeting now; one that is up comes down.
    Hide,
    // The greeting is up and stays.
    Show,
    // The greeting may come up, unless the user must not be disturbed.
    ShowUnlessQuiet,
};

// The morning greeting's rules: the morning window, settling the bookkeeping
// once a morning (dismissed mornings counted into a rest), whether the
// greeting may be up, and what it says.
namespace MorningRules {

inline constexpr qsizetype maximumFaces = 3;
inline constexpr int startHour = 6;
inline constexpr int helloEndHour = 12;
inline constexpr qint64 ignoredLimit = 3;
inline constexpr int restDays = 5;
inline constexpr std::chrono::seconds tickSeconds { 30 };
inline constexpr double activeWithin = 60;
inline constexpr double chimeVolume = 0.35;

// 06:00 and 12:00 of that time's day; the next existing time when the clocks
// skip it, the first when they repeat it.
QDateTime morningStart(const QDateTime& date, const Calendar& calendar);
QDateTime noon(const QDateTime& date, const Calendar& calendar);
bool isMorning(const QDateTime& date, const Calendar& calendar);
bool isResting(const SuggestionMorning& morning, const QDateTime& now);

// The bookkeeping once the current morning is settled; unchanged before
// 06:00 and once this morning is settled.
SuggestionMorning settle(const SuggestionMorning& morning, const QDateTime& now, const Calendar& calendar);

HelloDecision helloDecision(const SuggestionState& state, qsizetype pendingCount, const QDateTime& now,
    const Calendar& calendar, const HelloSurroundings& surroundings, bool isShowing);

// The greeting for the waiting cards; nothing without one.
std::optional<MorningHello> hello(const QUuid& batchID, const QList<Suggestion>& pending, const QList<Chat>& chats,
    const std::optional<QString>& firstName);

// "Morning, Ada." or "Morning."
QString greeting(const std::optional<QString>& firstName);
// "1 idea from your Velkins is ready." / "N ideas from your Velkins are ready."
QString line(qsizetype count);
// The first word of the account name, else of the full name.
std::optional<QString> firstName(const std::optional<QString>& accountName, QStringView fullName);

} // namespace MorningRules

} // namespace velkin
