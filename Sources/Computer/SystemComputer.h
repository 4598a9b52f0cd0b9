#pragma once

#include "Computer/AtspiTree.h"
#include "Computer/ComputerDriver.h"
#include "Computer/DesktopWorkspace.h"
#include "Computer/X11IdleTime.h"
#include "Computer/X11WindowCapture.h"
#include "Computer/XTestEventPosting.h"
#include "Desktop/EwmhWindows.h"
#include "Desktop/XTestPoster.h"

#include <memory>

namespace velkin {

// The live driver: its seams over the accessibility bus, the X server of
// DISPLAY and the desktop entries, built once by the composition root.
// Without an X server the accessibility reads still work, captures report
// themselves unavailable and no input is posted.
class SystemComputer {
public:
    struct Settings {
        QString ownBundlePath;
        std::function<void()> onMissingPermission;
        Sleeper& sleeper;
        // Where the keys the driver presses are noted as this process's own,
        // shared with the global key monitor.
        PostedKeys& postedKeys;
        const Clock& clock;
    };

    explicit SystemComputer(Settings settings);
    ~SystemComputer();

    ComputerDriver& driver() { return *m_driver; }
    AccessibilityTree& tree() { return *m_tree; }
    WorkspaceOpening& workspace() { return *m_workspace; }
    // Since the session's last keyboard or pointer input; infinite without
    // an X server.
    double secondsSinceInput() const;

private:
    std::shared_ptr<X11Connection> m_x;
    std::shared_ptr<EwmhWindows> m_windows;
    std::unique_ptr<AtspiTree> m_tree;
    std::unique_ptr<XTestPoster> m_poster;
    std::unique_ptr<XTestEventPosting> m_posting;
    std::unique_ptr<X11WindowCapture> m_capture;
    std::unique_ptr<DesktopWorkspace> m_workspace;
    std::unique_ptr<X11IdleTime> m_idle;
    std::unique_ptr<ComputerDriver> m_driver;
};

} // namespace velkin
