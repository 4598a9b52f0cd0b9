#pragma once

#include <QUuid>

// When an agent's face blinks: once a period, with a period of its own taken
// from the agent's identifier, so that faces blink out of step. Times are
// seconds on one steady time line, given by the caller.
namespace velkin::WozzleBlink {

// How long the eyes stay shut in each blink, in seconds.
inline constexpr double closedFor = 0.12;

// From 4.000 to 7.000 s, in steps of 1 ms.
double period(const QUuid& seed);
// Shut during the last `closedFor` of every period.
bool isClosed(double time, const QUuid& seed);
// The next time after `time` at which isClosed() turns (for a time a
// rounding error before an edge, that edge, which may round to `time`).
double nextEdge(double time, const QUuid& seed);

} // namespace velkin::WozzleBlink
