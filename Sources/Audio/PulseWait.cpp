/*
 * Sleeps on the loop's own signal until the predicate holds, with a time event on the same loop to
 * end the wait when no answer comes.
 */
#include "Audio/PulseWait.h"

#include <pulse/pulseaudio.h>

namespace velkin {

void PulseWait::wake(pa_threaded_mainloop* mainloop)
{
    pa_threaded_mainloop_signal(mainloop, 0);
}

bool PulseWait::untilLocked(pa_threaded_mainloop* mainloop, std::chrono::milliseconds limit, const std::function<bool()>& done)
{
    if (done())
        return true;
    struct Timer {
        pa_threaded_mainloop* mainloop;
        bool expired = false;
    } timer { mainloop };
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(mainloop);
    timeval deadline;
    pa_gettimeofday(&deadline);
    pa_timeval_add(&deadline, pa_usec_t(std::chrono::microseconds(limit).count()));
    pa_time_event* event = api->time_new(
        api, &deadline,
        [](pa_mainloop_api*, pa_time_event*, const timeval*, void* data) {
            auto* timer = static_cast<Timer*>(data);
            timer->expired = true;
            wake(timer->mainloop);
        },
        &timer);
    // The wait lets go of the lock while asleep, so callbacks can run; any signal ends it, hence
    // both tests again.
    while (!done() && !timer.expired)
        pa_threaded_mainloop_wait(mainloop);
    // Its callback points at `timer` on this stack, so it must not outlive the call.
    api->time_free(event);
    return done();
}

} // namespace velkin
