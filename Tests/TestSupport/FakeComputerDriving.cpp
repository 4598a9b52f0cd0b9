/*
 * Answers computer-control calls from values and a callback set by the test, keeping a log of what
 * it was asked.
 */
#include "TestSupport/FakeComputerDriving.h"

#include "Core/Support/CancelledError.h"

namespace velkin {

QCoro::Task<QList<ComputerApp>> FakeComputerDriving::apps(bool includingWindows)
{
    appRequests.append(includingWindows);
    // A copy, so clearing titles below leaves `runningApps` whole for a later call that wants
    // windows.
    QList<ComputerApp> result = runningApps;
    if (!includingWindows) {
        for (auto& app : result)
            app.windowTitles.clear();
    }
    co_return result;
}

QCoro::Task<std::optional<ComputerState>> FakeComputerDriving::perform(ComputerAction action, ComputerActor actor,
    CancelToken cancel)
{
    // Kept before the check, so a cancelled call appears here but not in `performed`.
    cancels.append(cancel);
    CancelledError::throwIfCancelled(cancel);
    Performed call { action, actor };
    performed.append(std::move(call));
    if (!respond)
        co_return std::nullopt;
    co_return respond(action, actor);
}

} // namespace velkin
