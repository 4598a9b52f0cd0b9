#pragma once

#include <pulse/thread-mainloop.h>

namespace velkin {

// Holds a PulseAudio threaded main loop's lock for one scope: its callbacks
// run on its own thread under that lock, so whatever they touch is touched
// elsewhere only while holding it.
class PulseMainloopLock {
public:
    explicit PulseMainloopLock(pa_threaded_mainloop* mainloop) : m_mainloop(mainloop) { pa_threaded_mainloop_lock(m_mainloop); }
    ~PulseMainloopLock() { pa_threaded_mainloop_unlock(m_mainloop); }
    PulseMainloopLock(const PulseMainloopLock&) = delete;
    PulseMainloopLock& operator=(const PulseMainloopLock&) = delete;

private:
    pa_threaded_mainloop* m_mainloop;
};

} // namespace velkin
