#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The processes a program under test left running: those it started, and
// those that carry its environment (a process whose parent ended is no
// longer a descendant, but still carries what it was given; one that
// rewrites its environment is still a descendant while its parent lives).
namespace velkin::ProcessCensus {

// The descendants of `pid` and the processes whose environment holds
// `entry` ("NAME=value"), whose executable's path and command line `match`
// (a process may rewrite its command line, not its executable).
using Matches = std::function<bool(const QString& executable, const QStringList& commandLine)>;
QList<qint64> find(qint64 pid, const QByteArray& entry, const Matches& matches);

// Those of them that are the web engine's (its helper processes) or a page
// printed in a process of its own (`PagePrintChild`).
QList<qint64> printing(qint64 pid, const QByteArray& entry);

} // namespace velkin::ProcessCensus
