#pragma once

#include "Core/Support/Clock.h"
#include "Home/Notch/NotchPanel.h"

#include <memory>

class QQmlEngine;

namespace velkin {

class CompositorWatch;
class NotchState;
class QtNotchDesktop;

// Makes the notch window of each display on the desktop, all with the
// application's QML engine and clock; hand `make` to the window manager as
// its panel maker.
class NotchWindows final {
public:
    // The engine and the clock outlive the windows.
    NotchWindows(const QtNotchDesktop& desktop, NotchState& state, QQmlEngine& engine, const Clock& clock);
    ~NotchWindows();

    // Nothing, and a log line, when the display's screen has gone or its
    // views cannot be made.
    std::unique_ptr<NotchPanel> make(const NotchPanelSetup& setup);

private:
    const QtNotchDesktop& m_desktop;
    NotchState& m_state;
    QQmlEngine& m_engine;
    const Clock& m_clock;
    // Whether the windows must be cut to what they draw.
    std::unique_ptr<CompositorWatch> m_compositor;
};

} // namespace velkin
