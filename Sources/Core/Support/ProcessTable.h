#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <optional>

// The system's processes as /proc lists them.
namespace velkin::ProcessTable {

// The id of every process listed now.
QList<qint64> ids();

// The fields of a process's stat line after its command name, from the state
// letter on: state, parent, group, session, ... (proc(5) numbers them from 3).
// Nothing when the process is gone or the line cannot be read.
std::optional<QList<QByteArray>> statFields(qint64 pid);

// Whether a stat line's state letter is of a process that has not ended
// (neither a zombie nor dead).
bool isLiveState(const QByteArray& state);

} // namespace velkin::ProcessTable
