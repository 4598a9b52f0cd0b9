#pragma once

#include "Home/NotchPanel.h"

#include <memory>

class QQmlEngine;

namespace velkin {

class NotchState;
class QtNotchDesktop;

// Makes the notch window of each display on the desktop, all over one QML
// engine; hand `make` to the window manager as its panel maker.
class NotchWindows final {
public:
    NotchWindows(const QtNotchDesktop& desktop, NotchState& model);
    ~NotchWindows();

    // Nothing, and a log line, when the display's screen has gone or its
    // views cannot be made.
    std::unique_ptr<NotchPanel> make(const NotchPanelSetup& setup);

private:
    const QtNotchDesktop& m_desktop;
    NotchState& m_model;
    // Shared with the windows, which may outlive this maker.
    std::shared_ptr<QQmlEngine> m_engine;
};

} // namespace velkin
