#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The fixed lines of the acting and connected-apps loops: the lines they end
// with, the reasons built into a stuck line, and the notes they write for the
// model.
namespace velkin::RunnerCopy {

// Shared by both loops.
inline constexpr QStringView cappedLine = u"Let's stop here; I did part of it.";
inline constexpr QStringView doneFallback = u"done!";
inline constexpr QStringView lostReason = u"I couldn't work out the next step";
inline constexpr QStringView slowReason = u"I took too long to think";
inline constexpr QStringView failedReason = u"something went wrong on my end";

// Acting on screen.
inline constexpr QStringView actingNoAppName = u"your computer";
inline constexpr QStringView noTargetNote = u"No app yet: open one with [OPEN:<app>] first.";
inline constexpr QStringView noAppReason = u"no app was open";

// Connected apps.
inline constexpr QStringView appsNoAppName = u"your apps";
inline constexpr QStringView signedOutLine = u"You're signed out, so I can't reach your apps.";
inline constexpr QStringView handOverLine = u"This one's bigger than a quick look. Spinning up a Velkin for it.";
// Follows a note that the app cannot be used.
inline constexpr QStringView finishNote = u"Finish with [DONE:\u2026] telling the user.";

// The reason trimmed of blanks and new lines, then of every "." and "!" at
// its end, so that a line can close it with its own full stop.
QString reasonClause(QStringView reason);

// "I got stuck in Mail: " and the clause, or "I got stuck: " and the clause
// when the app is absent or empty; then ".".
QString actingStuckLine(const std::optional<QString>& app, QStringView reason);

// "I couldn't do that in Slack: " and the clause, or "I couldn't do that: "
// and the clause when the app is absent or empty; then ".".
QString appsStuckLine(const std::optional<QString>& app, QStringView reason);

} // namespace velkin::RunnerCopy
