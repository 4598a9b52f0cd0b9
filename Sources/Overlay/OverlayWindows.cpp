/*
 * Turns a display into its overlay window, with failures reported as a null result instead of an
 * exception. The windows made here share one compositor watch by reference, so this object has to
 * outlive them.
 */
#include "Overlay/OverlayWindows.h"

#include "Core/Support/Log.h"
#include "Desktop/CompositorWatch.h"
#include "Desktop/OnTopKeeper.h"
#include "Overlay/OverlayWindow.h"
#include "Overlay/QtOverlayDesktop.h"
#include "SharedUI/ViewError.h"

namespace velkin {

OverlayWindows::OverlayWindows(const QtOverlayDesktop& desktop, QQmlEngine& engine, const Clock& clock)
    : m_desktop(desktop)
    , m_engine(engine)
    , m_clock(clock)
    , m_compositor(std::make_unique<CompositorWatch>())
    , m_onTop(std::make_unique<OnTopKeeper>())
{
}

// Defined here because the header only forward-declares the types its unique pointers delete.
OverlayWindows::~OverlayWindows() = default;

std::unique_ptr<QObject> OverlayWindows::make(const OverlayDisplay& display, BuddyState& state)
{
    QScreen* screen = m_desktop.screen(display.displayID);
    if (!screen)
        return nullptr;
    // Only ViewError is handled here; any other exception reaches the caller.
    try {
        return std::make_unique<OverlayWindow>(display.displayID, *screen, m_engine, state, m_clock, *m_compositor);
    } catch (const ViewError& error) {
        qCCritical(Log::overlay()).noquote() << error.message();
        return nullptr;
    }
}

} // namespace velkin
