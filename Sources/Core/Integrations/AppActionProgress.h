#pragma once

#include "Core/Integrations/AppDirectory.h"
#include "Core/Integrations/AppNames.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

// The one-line progress text on an agent's card while an app-action call runs,
// such as "Sending email in Gmail".
namespace velkin::AppActionProgress {

// Upper-case verbs of actions that only read.
const QSet<QString>& readVerbs();
// Verbs of writes to the word shown while they run ("SEND" to "Sending").
const QMap<QString, QString>& participles();

// `tool` is the bare tool name; `arguments` as the agent's event stream
// reports them.
QString line(QStringView tool, const QMap<QString, QString>& arguments, const AppNames& names,
             const AppDirectory& directory = AppDirectory::shared());

// The slug of an action's app: the directory's, else the longest known server
// app's, else the action's first word lower-cased (possibly empty).
QString app(QStringView action, const AppNames& names, const AppDirectory& directory = AppDirectory::shared());

// The words of an upper-case action name after its app's `slug` and "_"
// ("GMAIL_SEND_EMAIL" after "gmail" gives "SEND", "EMAIL").
QStringList words(QStringView upperAction, const QString& slug);

} // namespace velkin::AppActionProgress
