/*
 * Appends the queued clips to the log in order, without ever suspending.
 */
#include "TestSupport/FakeAudioPlaying.h"

namespace velkin {

QCoro::Task<void> FakeAudioPlaying::waitUntilFinished()
{
    played.append(queued);
    queued.clear();
    co_return;
}

} // namespace velkin
