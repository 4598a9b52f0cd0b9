#pragma once

#include "Core/Wozzles/WozzleFile.h"
#include "Core/Wozzles/WozzleWork.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// Every fixed user-facing text of background agents, and the small rules that
// build agent sentences. Other code takes its agent wording from here only.
namespace velkin::WozzleCopy {

inline constexpr QStringView suggestedLabel = u"Suggested: send one and I'll get started";
inline constexpr QStringView nextSteps = u"NEXT STEPS";
inline constexpr QStringView working = u"Working…";
inline constexpr QStringView starting = u"Starting…";
inline constexpr QStringView waitingForOther = u"Waiting for another Velkin to finish…";
inline constexpr QStringView failed = u"Something went wrong. Try again.";
inline constexpr QStringView tryAgain = u"Try again";
inline constexpr QStringView stopped = u"Stopped.";
inline constexpr QStringView stoppedAfterLimit = u"Stopped after 30 minutes.";
inline constexpr QStringView stoppedAtQuit = u"Stopped when Velkin quit.";
inline constexpr QStringView done = u"Done.";
inline constexpr QStringView unreachable = u"Couldn't reach Velkin. Try again in a moment.";
inline constexpr QStringView signIn = u"Sign in to use Velkins.";
inline constexpr QStringView noEngine = u"This build doesn't include the agent engine. Run scripts/fetch-codex.sh.";
inline constexpr QStringView missingFile = u"Moved or deleted";
inline constexpr QStringView nothingFinished = u"Nothing finished yet.";
inline constexpr QStringView onItShort = u"On it.";
inline constexpr QStringView answerHint = u"Answer in the box below — any or all.";
inline constexpr QStringView allow = u"Allow";
inline constexpr QStringView dontAllow = u"Don't allow";
inline constexpr QStringView allowedLine = u"Allowed to use your computer";
inline constexpr QStringView deniedLine = u"You said no to using your computer";
inline constexpr QStringView wantsYourMac = u"Wants to use your computer.";

QString onIt(const QString& name);
QString snag(const QString& name);
QString needsYourOK(const QString& name);
// "… has a question." for one, "… has a few questions." otherwise.
QString askingLine(const QString& name, qsizetype count);
// No trailing space when the summary is empty.
QString doneLine(const QString& name, const QString& summary);
QString fallbackJob(const QString& subject);
// The chat line after making several agents at once.
QString made(const QStringList& names, int failed);
QString questionsHeader(qsizetype count);

// The computer-use question, in three parts so that the card can set the
// app's name off from the words around it.
struct AllowQuestionParts {
    QString lead;
    std::optional<QString> app;
    QString tail;

    bool operator==(const AllowQuestionParts&) const = default;
};
AllowQuestionParts allowQuestionParts(const std::optional<QString>& app);

QString folderFailed(const QString& name, const QString& base);
QString progressCount(qsizetype count);
// Ends in three full stops, not the ellipsis character.
QString placeholder(const QString& name);
QString deleteQuestion(const QString& name, const QString& folder);
// "PDF · Open", "CSV file · Open", "File · Open" and the like.
QString kindLine(const WozzleFile& file);

} // namespace velkin::WozzleCopy
