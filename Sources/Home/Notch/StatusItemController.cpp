/*
 * Ties the tray's status item to the application's actions, which come in as dependencies. After
 * install, a click either opens home or, while the intro runs, pops up a menu with just the quit
 * item.
 */
#include "Home/Notch/StatusItemController.h"

#include "Core/Support/Log.h"

namespace velkin {

StatusItemController::StatusItemController(Dependencies dependencies)
    : m_dependencies(std::move(dependencies))
{
}

void StatusItemController::install()
{
    // The tray goes with this controller, and its clicks with it.
    const bool shown = m_dependencies.tray->install(QStringLiteral("Velkin"), [this] { clicked(); });
    // Set whether or not the tray is there yet, so the menu is ready if one appears later.
    m_dependencies.tray->setContextMenu({ settingsItem(), quitItem() });
    if (shown)
        qCInfo(Log::panel()).noquote() << QStringLiteral("Status item installed");
    else
        qCWarning(Log::panel()).noquote()
            << QStringLiteral("The desktop has no tray: the status item shows once one appears");
}

bool StatusItemController::isShown() const
{
    return m_dependencies.tray->isShown();
}

void StatusItemController::clicked()
{
    // An unset isIntroRunning counts as no intro. Returning here keeps home closed until the intro
    // is over.
    if (m_dependencies.isIntroRunning && m_dependencies.isIntroRunning()) {
        m_dependencies.tray->popUpMenu({ quitItem() });
        return;
    }
    if (m_dependencies.onOpenHome)
        m_dependencies.onOpenHome();
}

StatusMenuItem StatusItemController::settingsItem() const
{
    return { QStringLiteral("Settings\u2026"), QKeySequence(Qt::CTRL | Qt::Key_Comma), m_dependencies.openSettings };
}

StatusMenuItem StatusItemController::quitItem() const
{
    return { QStringLiteral("Quit Velkin"), QKeySequence(Qt::CTRL | Qt::Key_Q), m_dependencies.quit };
}

} // namespace velkin
