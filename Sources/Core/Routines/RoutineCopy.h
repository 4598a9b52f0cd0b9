#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Every sentence of the routine feature: the lines written into an agent's
// chat, the preface of a scheduled run's prompt, the routine tools' replies
// and the labels of the routine list on an agent's profile page. Callers pass
// titles, names and descriptions already made.
namespace velkin::RoutineCopy {

// Lines in an agent's chat.
QString created(const QString& title, const QString& schedule);
QString changed(const QString& title, const QString& schedule);
QString pausedLine(const QString& title);
QString resumedLine(const QString& title);
QString deletedLine(const QString& title);
// Written by the agent runner ahead of a run's reply.
QString run(const QString& title);
inline constexpr QStringView waitingForInternet = u"I'll run it when the internet is back.";
QString pausedAfterFailures(const QString& title);

// Put in front of a scheduled run's task; ends with a blank line.
QString preface(const QString& title);

// Replies of the routine tools; `first` and `next` are `RoutineRules::when` texts.
QString made(const QString& title, const QString& schedule, const QString& first);
QString changedReply(const QString& title, const QString& schedule, const std::optional<QString>& next);
QString pausedReply(const QString& title);
QString resumedReply(const QString& title, const QString& next);
QString deletedReply(const QString& title);
inline constexpr QStringView noRoutines = u"You have no routines yet.";
inline constexpr QStringView notFound = u"No routine with that id.";
inline constexpr QStringView duringRun = u"Routines can't be changed during a scheduled run.";
inline constexpr QStringView signedOut = u"Sign in to manage routines.";
QString tooMany();
QString tooManyForWozzle(const QString& name);

// The routine list on an agent's profile page.
inline constexpr QStringView routinesHeading = u"ROUTINES";
inline constexpr QStringView resultsHeading = u"RESULTS";
inline constexpr QStringView runNow = u"Run now";
inline constexpr QStringView pause = u"Pause";
inline constexpr QStringView resume = u"Resume";
inline constexpr QStringView remove = u"Delete";
inline constexpr QStringView seeMore = u"See more";
inline constexpr QStringView backToChat = u"‹ Back to chat";
QString empty(const QString& name);
QString deleteQuestion(const QString& title);
QString deleteDetail(const QString& name);

} // namespace velkin::RoutineCopy
