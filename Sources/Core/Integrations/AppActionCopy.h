#pragma once

#include "Core/Integrations/AppActionDetail.h"
#include "Core/Integrations/AppActionInfo.h"
#include "Core/Integrations/AppNames.h"

#include <QList>

#include <QString>
#include <QStringList>
#include <QStringView>

// Every text of app actions: the tools' replies to the model, the lines on an
// agent's card and the approval question. Where a text names an app, callers
// pass its display name.
namespace velkin::AppActionCopy {

inline constexpr QStringView denied = u"The user said no to that. Finish without it and say what you couldn't do.";
inline constexpr QStringView notSetUp = u"Connecting apps isn't set up on this Velkin server.";
inline constexpr QStringView signedOut = u"Signed out.";
inline constexpr QStringView unreachable = u"Velkin's server didn't answer. Try again once, then finish without it.";
inline constexpr QStringView unknownAfterApproval = u"The user allowed it, but the server didn't confirm whether it "
                                                    u"went through. Don't run it again; tell the user to check.";
inline constexpr QStringView noActions = u"No matching actions in the user's connected apps.";

// The progress line on an agent's card while an app-action call runs.
inline constexpr QStringView usingYourApps = u"Using your apps";
inline constexpr QStringView lookingThroughYourApps = u"Looking through your apps";
QString lookingThrough(const QString& app);
QString lookingIn(const QString& app);
QString usingApp(const QString& app);
// "Sending email in Gmail": the participle, the action's object in lower
// case (none: left out) and the app.
QString actingIn(const QString& participle, const QString& object, const QString& app);

// The approval question in parts, so that views can style the action and the
// app: lead + action + middle + app + tail.
struct QuestionParts {
    QString lead;
    QString action;
    QString middle;
    QString app;
    QString tail;

    bool operator==(const QuestionParts&) const = default;
};

QString needsAccount(const QString& app, const QStringList& accounts);
QString notConnected(const QString& app);
QString reconnect(const QString& app);
QString wantsToAct(const QString& app);
QString allowedLine(const QString& name, const QString& app);
QString deniedLine(const QString& name, const QString& app);
QString question(const QString& name, const QString& app);
QuestionParts questionParts(const QString& name, const QString& app);
QString detailLine(const AppActionDetail& detail);

// The reply of a successful find: one block per action with its app's name,
// description, inputs and, when it has several, accounts; `noActions` for
// none.
QString listing(const QList<AppActionInfo>& actions, const AppNames& names);

// An action's display name as words inside a sentence: each word that is
// capitalised and otherwise lower-case loses its capital ("Create GitHub
// Issue" reads "create GitHub issue").
QString phrase(const QString& name);

} // namespace velkin::AppActionCopy
