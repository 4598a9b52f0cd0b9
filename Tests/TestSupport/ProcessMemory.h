#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// What a process holds in memory now, for benchmarks that measure programs
// beside their own.
namespace velkin::ProcessMemory {

// The sum of the named fields of /proc/PID/smaps_rollup ("Private_Dirty",
// "Private_Clean"), in MiB; 0 when it cannot be read.
double mebibytes(qint64 pid, const QList<QByteArray>& fields);

// What the process wrote itself and holds: its Private_Dirty, in MiB.
inline double written(qint64 pid) { return mebibytes(pid, { "Private_Dirty" }); }

// The sum of the named fields of the mappings whose name starts with `name`
// (of /proc/PID/smaps: "/memfd:xorg", the segments the X server made for
// windows' pictures, which it maps too), in MiB.
double mebibytesIn(qint64 pid, const QByteArray& name, const QList<QByteArray>& fields);

// The part of what the process wrote in such mappings.
inline double writtenIn(qint64 pid, const QByteArray& name) { return mebibytesIn(pid, name, { "Private_Dirty" }); }

} // namespace velkin::ProcessMemory
