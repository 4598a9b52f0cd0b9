#pragma once

#include <QtGlobal>

// What a process has cost so far, for benchmarks that measure programs
// beside their own.
namespace velkin::ProcessCpu {

// The CPU time (user and system, of all its threads) that process `pid` has
// used so far, in seconds, from /proc/PID/stat; 0 when it cannot be read.
double seconds(qint64 pid);

} // namespace velkin::ProcessCpu
