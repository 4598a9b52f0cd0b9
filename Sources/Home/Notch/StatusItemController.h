#pragma once

#include "Home/Notch/StatusTray.h"

#include <functional>
#include <memory>

namespace velkin {

// The application's item in the desktop's tray. A click opens or closes
// home; while onboarding runs, the same click instead offers a menu whose
// one item quits. A Linux desktop has no application menu or dock to open
// the settings or quit from, so the item's context menu always offers both.
// What those do is the composition root's. Main thread only.
class StatusItemController final {
public:
    struct Dependencies {
        // The item, removed from the tray with the controller.
        std::unique_ptr<StatusTray> tray;
        // Opens or closes home on the default display.
        std::function<void()> onOpenHome;
        // Asked on every click: whether the first-run intro, the permission
        // set-up or the welcome tour runs.
        std::function<bool()> isIntroRunning;
        // Shows the settings window.
        std::function<void()> openSettings;
        // Quits the application.
        std::function<void()> quit;
    };

    explicit StatusItemController(Dependencies dependencies);

    // Once, after the notch windows are installed.
    void install();
    // Whether the desktop shows the item now, and with it its Quit.
    bool isShown() const;

private:
    void clicked();
    StatusMenuItem settingsItem() const;
    StatusMenuItem quitItem() const;

    Dependencies m_dependencies;
};

} // namespace velkin
