#pragma once

#include <QByteArray>

#include <chrono>

// How long the tests wait on this machine. Every limit a test gives the
// program or a fixture (a line to be logged, a window to show, a child to
// start or end) is what a quiet machine needs, times one factor: a machine
// with few or busy processors waits longer instead of failing. scripts/test
// sets the factor from the machine in VELKIN_TEST_TIME_FACTOR; it is 1 where
// that is unset. A span in which something must not happen is no limit and is
// not scaled: it is measured against the program's own timers.
namespace velkin::TestTime {

// The factor in `text`, a decimal number from 1 to 100; 1 for anything
// else or below 1, 100 above.
double factorFrom(const QByteArray& text);

// This machine's factor, read once.
double factor();

// `limit` on this machine.
std::chrono::milliseconds scaled(std::chrono::milliseconds limit);

// `limit` on this machine, as the whole milliseconds that Qt's waits take.
int milliseconds(std::chrono::milliseconds limit);

} // namespace velkin::TestTime
