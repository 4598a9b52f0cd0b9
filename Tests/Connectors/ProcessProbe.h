#pragma once

#include "Core/Support/ProcessTable.h"

#include <QList>

#include <sys/types.h>
#include <unistd.h>

namespace velkin::ProcessProbe {

// The state letter of a process ("R", "S", "Z", ...), or nothing when gone.
inline QByteArray state(qint64 pid)
{
    const auto fields = ProcessTable::statFields(pid);
    return fields ? fields->first() : QByteArray();
}

// Whether the process exists and is not a zombie.
inline bool isAlive(qint64 pid)
{
    return ProcessTable::isLiveState(state(pid));
}

// Live processes (zombies aside) whose stat field `field` (1: parent,
// 2: process group) equals `value`.
inline QList<qint64> liveProcessesWhere(int field, qint64 value)
{
    QList<qint64> found;
    for (const qint64 pid : ProcessTable::ids()) {
        const auto fields = ProcessTable::statFields(pid);
        if (fields && fields->size() > field && fields->at(field).toLongLong() == value
            && ProcessTable::isLiveState(fields->first()))
            found.append(pid);
    }
    return found;
}

// Live processes whose parent is this test program.
inline QList<qint64> liveChildren()
{
    return liveProcessesWhere(1, ::getpid());
}

// Live members of a process group.
inline QList<qint64> liveGroupMembers(qint64 group)
{
    return liveProcessesWhere(2, group);
}

} // namespace velkin::ProcessProbe
