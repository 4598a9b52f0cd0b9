/*
 * Looks up the display's screen, then builds a window on it, turning a missing screen or a view
 * error into a null panel.
 */
#include "Home/Notch/NotchWindows.h"

#include "Core/Support/Log.h"
#include "Home/Notch/NotchWindow.h"
#include "Home/Notch/QtNotchDesktop.h"
#include "SharedUI/ViewError.h"

namespace velkin {

// Only the lists maker is held by value; the desktop and the model must also outlive this object.
NotchWindows::NotchWindows(
    const QtNotchDesktop& desktop, NotchState& state, QQmlEngine& engine, const Clock& clock, HomeListsMaker makeLists)
    : m_desktop(desktop)
    , m_state(state)
    , m_engine(engine)
    , m_clock(clock)
    , m_makeLists(std::move(makeLists))
{
}

std::unique_ptr<NotchPanel> NotchWindows::make(const NotchPanelSetup& setup)
{
    QScreen* screen = m_desktop.screen(setup.displayID);
    if (!screen) {
        qCInfo(Log::panel()).noquote() << QStringLiteral("Display %1 went before its notch was made").arg(setup.displayID);
        return nullptr;
    }
    try {
        // Runs the maker once per window, which receives its own lists; exceptions other than
        // ViewError, such as std::bad_function_call from an empty maker, reach the caller.
        return std::make_unique<NotchWindow>(setup, screen, m_engine, m_state, m_clock, m_makeLists());
    } catch (const ViewError& error) {
        qCCritical(Log::panel()).noquote() << error.message();
        return nullptr;
    }
}

} // namespace velkin
