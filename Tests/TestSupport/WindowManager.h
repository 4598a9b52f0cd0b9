#pragma once

#include "TestSupport/ProcessStall.h"
#include "TestSupport/SessionBus.h"
#include "TestSupport/TestProcess.h"
#include "TestSupport/XServer.h"

#include <QTemporaryDir>

#include <memory>
#include <string>

namespace velkin {

// The window managers that desktop tests run their scenes under: a plain
// stacking one without a compositor, one whose own compositor is on, and an
// old one that knows nothing of EWMH (no "above", no workspaces, no active
// window; the keyboard follows the pointer).
enum class WindowManagerKind {
    Openbox,
    Xfwm4Composited,
    Twm,
};

// A real window manager from Debian on a test's X server: it manages the
// screen (frames the windows mapped from then on) once the constructor
// returns (or the constructor throws TestEnvironmentError), with its
// configuration in a folder and a session bus of its own, and is stopped,
// with what it started, by its process id when the object goes. `replace` hands the screen to another one mid-run,
// as `--replace` does on a desktop.
class WindowManager {
public:
    WindowManager(const XServer& server, WindowManagerKind kind);
    ~WindowManager();

    WindowManagerKind kind() const { return m_kind; }
    // Whether this one composites the screen itself.
    bool composites() const { return m_kind == WindowManagerKind::Xfwm4Composited; }

    // Starts `kind` with --replace; returns once it manages the screen and the
    // previous one has ended. Only the EWMH ones hand the screen over (the
    // owner of WM_S0 is asked to go); with twm on either side it throws
    // TestEnvironmentError.
    void replace(WindowManagerKind kind);

    // Keeps the window manager stopped while it lives, as one too busy to
    // answer: what is asked of it (a mapping, a restacking, the keyboard)
    // waits until it goes.
    [[nodiscard]] std::unique_ptr<ProcessStall> stall() const;

    // Whether some window manager manages the screen of `server` now.
    static bool runs(const XServer& server);

private:
    void start(WindowManagerKind kind, bool replacing);

    const XServer& m_server;
    WindowManagerKind m_kind;
    QTemporaryDir m_configuration;
    // The window manager's session bus, which goes before its configuration
    // folder does.
    SessionBus m_bus;
    std::unique_ptr<TestProcess> m_process;
};

// "Openbox", "Xfwm4Composited", "Twm": for the names of parameterised tests.
std::string toString(WindowManagerKind kind);

} // namespace velkin
