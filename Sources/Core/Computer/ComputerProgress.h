#pragma once

#include "Core/Computer/ComputerApp.h"

#include <QList>
#include <QMap>
#include <QString>

// The short line on an agent's card while one of its computer tool calls
// runs, such as "Clicking in Safari".
namespace velkin::ComputerProgress {

// `arguments` holds the call's arguments as texts by name; `apps` are the
// running apps the app's name is resolved against.
QString line(const QString& tool, const QMap<QString, QString>& arguments, const QList<ComputerApp>& apps);

} // namespace velkin::ComputerProgress
