#pragma once

#include "Core/JSON/JSONValue.h"
#include "Core/Integrations/AppsHistory.h"
#include "Core/Integrations/ConnectedApps.h"

#include <QString>
#include <QStringList>

// The texts a spoken apps turn sends to the language model.
namespace velkin::AppsPromptBuilder {

QString systemPrompt();

// The goal, the ready apps and the steps so far, for one step.
QString userText(const QString& goal, const ConnectedApps& apps, const AppsHistory& history);

// "Which Gmail account, Work, Home or School?"
QString whichAccount(const QString& app, const QStringList& accounts);

// The note for an approval the user answered with a change.
QString changeNote(const QString& action, const JSONValue::Object& arguments, const QString& words);

} // namespace velkin::AppsPromptBuilder
