#pragma once

#include "Core/Support/CancelToken.h"
#include "Core/Support/Sleeper.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

namespace velkin {

// A save that waits for changes to settle: each schedule() starts the wait
// again, and the save runs once a wait ends without another. Dropped, or
// cancelled, a pending save never runs. Main thread only.
class DebouncedSave {
public:
    // `context` names the owner in the log of a failed save; `sleeper` must
    // outlive every wait.
    DebouncedSave(Sleeper& sleeper, std::chrono::milliseconds delay, std::function<void()> save, QObject* context);
    ~DebouncedSave();

    DebouncedSave(const DebouncedSave&) = delete;
    DebouncedSave& operator=(const DebouncedSave&) = delete;

    // A delay of zero or less saves at the next event-loop turn.
    void schedule();
    void cancel();
    bool isPending() const { return m_pending.has_value(); }

private:
    Sleeper& m_sleeper;
    std::chrono::milliseconds m_delay;
    std::function<void()> m_save;
    QObject* m_context;
    std::optional<CancelToken> m_pending;
};

} // namespace velkin
