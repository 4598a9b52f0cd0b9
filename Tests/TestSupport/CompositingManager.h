#pragma once

#include "TestSupport/ProcessStall.h"
#include "TestSupport/TestProcess.h"
#include "TestSupport/XServer.h"

#include <memory>

namespace velkin {

// A compositing manager (xcompmgr) on a test's X server: it owns the
// _NET_WM_CM_S0 selection once the constructor returns (or the constructor
// throws TestEnvironmentError), and is stopped by its process id when the
// object goes.
class CompositingManager {
public:
    explicit CompositingManager(const XServer& server);

    // Ends it at once, as a crash would; returns once the selection is free.
    void crash();
    // Keeps it stopped while the stall lives, as one too busy to draw: the
    // screen shows what it drew last.
    [[nodiscard]] std::unique_ptr<ProcessStall> stall() const;
    // Its process, whose CPU time a benchmark may read.
    qint64 pid() const;

    // Whether a compositing manager owns the screen of `server` now.
    static bool runs(const XServer& server);

private:
    const XServer& m_server;
    std::unique_ptr<TestProcess> m_process;
};

} // namespace velkin
