#pragma once

#include <QList>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace velkin::ProcessTree {

// One process, named so that a process id the system hands out again later
// is never taken for it: the id together with its start time.
struct Member {
    qint32 pid = 0;
    // Clock ticks since boot at which the process started.
    quint64 started = 0;

    bool operator==(const Member&) const = default;
};

// The most processes one walk lists, and the most children taken of one
// process, so that a runaway fork tree cannot make a stop hang.
inline constexpr qsizetype walkLimit = 512;
inline constexpr qsizetype childrenLimit = 256;

// The ids below `root`, breadth first, each once; never the root itself nor
// ids of 1 or less. The limit is checked before each expansion, so the result
// passes it by at most the children of the last process expanded.
QList<qint32> walk(qint32 root, const std::function<QList<qint32>(qint32)>& childrenOf);

// Every living descendant of `pid` as it is now.
QList<Member> descendants(qint32 pid);

// Sends the signal to each member that is still the process it was when it
// was listed; ended and replaced processes are skipped.
void signal(const QList<Member>& members, int signalNumber);

// The start time of a living process, read afresh.
std::optional<quint64> startTime(qint32 pid);

} // namespace velkin::ProcessTree
