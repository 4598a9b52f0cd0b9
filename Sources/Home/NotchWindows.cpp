/*
 * Turns a display id into a notch window by looking its screen up afresh on each call and building
 * the window over one shared QML engine and model, with a missing screen and a failed view both
 * reaching the caller as a null panel.
 */
#include "Home/NotchWindows.h"

#include "Core/Support/Log.h"
#include "Home/NotchWindow.h"
#include "Home/QtNotchDesktop.h"

#include <QQmlEngine>

namespace velkin {

NotchWindows::NotchWindows(const QtNotchDesktop& desktop, NotchState& model)
    : m_desktop(desktop)
    , m_model(model)
    , m_engine(std::make_shared<QQmlEngine>())
{
}

NotchWindows::~NotchWindows() = default;

std::unique_ptr<NotchPanel> NotchWindows::make(const NotchPanelSetup& setup)
{
    QScreen* screen = m_desktop.screen(setup.displayID);
    if (!screen) {
        qCInfo(Log::panel()).noquote() << QStringLiteral("Display %1 went before its notch was made").arg(setup.displayID);
        return nullptr;
    }
    // Only ViewError becomes a null panel; other exceptions pass through to the caller.
    try {
        return std::make_unique<NotchWindow>(setup, screen, m_engine, m_model);
    } catch (const NotchWindow::ViewError& error) {
        qCCritical(Log::panel()).noquote() << error.message();
        return nullptr;
    }
}

} // namespace velkin
