#pragma once

#include "Overlay/OverlayDesktop.h"

#include "Core/Support/Clock.h"

#include <QObject>

#include <memory>

class QQmlEngine;

namespace velkin {

class BuddyState;
class CompositorWatch;
class OnTopKeeper;
class QtOverlayDesktop;

// Makes the overlay window of each display on the desktop, all with the
// application's QML engine and clock; hand `make` to the overlay controller.
class OverlayWindows final {
public:
    // The engine and the clock outlive the windows.
    OverlayWindows(const QtOverlayDesktop& desktop, QQmlEngine& engine, const Clock& clock);
    ~OverlayWindows();

    // Nothing, and a log line, when the display's screen has gone or its
    // view cannot be made.
    std::unique_ptr<QObject> make(const OverlayDisplay& display, BuddyState& state);

private:
    const QtOverlayDesktop& m_desktop;
    QQmlEngine& m_engine;
    const Clock& m_clock;
    std::unique_ptr<CompositorWatch> m_compositor;
    // Keeps the overlay, and the application's other on-top windows with it,
    // above windows mapped later where no window manager does.
    std::unique_ptr<OnTopKeeper> m_onTop;
};

} // namespace velkin
