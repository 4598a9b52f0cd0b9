// The notch windows and the status item: one notch panel per screen over the
// notch model, and the tray item whose click opens or closes home.

#include "TessaryApp/Composition.h"

#include "Core/Settings/AppSettings.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Support/Log.h"
#include "Input/GlobalClickMonitor.h"
#include "Input/X11DesktopInput.h"
#include "Home/NotchWindowManager.h"
#include "Home/NotchWindows.h"
#include "Home/QtNotchDesktop.h"
#include "Home/StatusItemController.h"
#include "Overlay/OverlayController.h"
#include "Overlay/QtOverlayDesktop.h"

#include <QCoreApplication>

namespace velkin {

NotchWindowManager& Composition::notchWindows()
{
    if (!m_notchWindows) {
        // The overlay's desktop already follows the user's motion preference.
        overlay();
        m_notchDesktop = std::make_unique<QtNotchDesktop>();
        m_notchPanels = std::make_unique<NotchWindows>(*m_notchDesktop, *m_notch, m_views, m_clock);
        m_notchClicks = std::make_unique<GlobalClickMonitor>(GlobalClickMonitor::Dependencies { *m_desktopInput });
        m_notchWindows = std::make_unique<NotchWindowManager>(NotchWindowManager::Dependencies {
            .model = *m_notch,
            .desktop = *m_notchDesktop,
            .makePanel = [panels = m_notchPanels.get()](const NotchPanelSetup& setup) { return panels->make(setup); },
            .clock = m_clock,
            .sleeper = m_sleeper,
            .outsideClicks = m_notchClicks.get(),
            .reducesMotion = [desktop = m_overlayDesktop.get()] { return desktop->reducesMotion(); },
            .isQuickPeekOn = [&settings = m_environment.settings] { return settings.quickPeekOnHover(); },
        });
    }
    return *m_notchWindows;
}

void Composition::installNotchWindows()
{
    NotchWindowManager& windows = notchWindows();
    windows.install();
    // Nothing suppresses the notch while no onboarding flow exists, so there
    // is no suppressed-open callback to give.
    windows.setOnExpansionChanged([chats = m_chatStore, overlay = m_overlay.get()](bool open) {
        chats->setHomeOpen(open);
        overlay->setHomeOpen(open);
    });
}

void Composition::installStatusItem()
{
    m_statusItem = std::make_unique<StatusItemController>(StatusItemController::Dependencies {
        .tray = std::move(m_environment.statusTray),
        .onOpenHome = [root = QPointer(this)] {
            if (root)
                root->toggleHome();
        },
        // No intro, permission set-up or tour exists yet to be running.
        .isIntroRunning = [] { return false; },
        .quit = [] { QCoreApplication::quit(); },
    });
    m_statusItem->install();
}

void Composition::toggleHome()
{
    notchWindows().toggle(std::nullopt);
}

// Without onboarding flows there is no intro to bring forward instead.
void Composition::openHomeFromDock()
{
    notchWindows().expand(std::nullopt);
}

} // namespace velkin
