#pragma once

#include "Desktop/AccessibilityBus.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/TestProcess.h"

#include <QProcessEnvironment>

#include <chrono>
#include <memory>
#include <optional>

namespace velkin {

// Screen sharing in a Wayland session as GNOME's desktop has it: PipeWire
// and WirePlumber on the session's runtime folder and bus, which mutter's
// screen cast streams through, and the desktop portal (with its GNOME back
// end, activated on the bus) told the session's display, so that its
// dialog shows there. The dialog is read and answered over the
// accessibility bus, as a user of a screen reader would: the portal's
// dialog names no screen of ours, so a test chooses every screen in it.
// `session` is the environment of the session's programs; the bus must
// carry the accessibility bus. Stopped, by process id, when the object
// goes; the portal goes with the bus.
class ScreenSharingPortal {
public:
    explicit ScreenSharingPortal(const QProcessEnvironment& session);
    ~ScreenSharingPortal();
    ScreenSharingPortal(const ScreenSharingPortal&) = delete;
    ScreenSharingPortal& operator=(const ScreenSharingPortal&) = delete;

    // Whether the portal's dialog asks which screens to share now.
    bool isAsking();
    // Chooses every screen in the dialog, with "Remember this selection"
    // as it comes (on), and presses Share; whether the dialog came and took
    // it within `limit` (scaled, see TestTime).
    bool shareEveryScreen(std::chrono::milliseconds limit);
    // Presses the dialog's Cancel; whether it came within `limit`.
    bool refuse(std::chrono::milliseconds limit);

private:
    struct Dialog {
        AccessibleObject list;
        AccessibleObject share;
        AccessibleObject cancel;
    };

    std::optional<Dialog> dialog();
    QCoro::Task<std::optional<Dialog>> findDialog();
    // Selects each row of the dialog's list of screens; how many took it.
    QCoro::Task<int> selectEveryRow(AccessibleObject list);
    QCoro::Task<bool> isEnabled(AccessibleObject object);
    bool press(const AccessibleObject& button);

    ScopedEnvironment m_environment;
    std::unique_ptr<TestProcess> m_pipeWire;
    std::unique_ptr<TestProcess> m_wirePlumber;
    AccessibilityBus m_accessibility { {} };
};

} // namespace velkin
