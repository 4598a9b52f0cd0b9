#pragma once

#include <chrono>
#include <functional>

struct pa_threaded_mainloop;

namespace velkin {

// Waiting on a PulseAudio threaded main loop for the server's answer,
// bounded, from a thread that holds the loop's lock.
namespace PulseWait {

// With the main loop locked: waits until `done` holds or `limit` passes;
// whether it held. Whatever `done` reads is set by callbacks that call
// wake().
bool untilLocked(pa_threaded_mainloop* mainloop, std::chrono::milliseconds limit, const std::function<bool()>& done);

// Wakes the thread waiting in untilLocked(); for the server's callbacks,
// which run on the loop's thread under its lock.
void wake(pa_threaded_mainloop* mainloop);

} // namespace PulseWait

} // namespace velkin
