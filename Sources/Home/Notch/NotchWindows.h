#pragma once

#include "Core/Support/Clock.h"
#include "Home/Notch/NotchPanel.h"

#include <functional>
#include <memory>

class QObject;
class QQmlEngine;

namespace velkin {

class NotchState;
class QtNotchDesktop;

// Makes the lists the home view inside a notch window reads (the chats and
// the open chat's messages). They belong to the chat feature, which the
// notch does not know, so whoever makes the windows says how to make them.
using HomeListsMaker = std::function<std::unique_ptr<QObject>()>;

// Makes the notch window of each display on the desktop, all with the
// application's QML engine and clock; hand `make` to the window manager as
// its panel maker.
class NotchWindows final {
public:
    // The engine and the clock outlive the windows.
    NotchWindows(const QtNotchDesktop& desktop, NotchState& state, QQmlEngine& engine, const Clock& clock,
        HomeListsMaker makeLists);

    // Nothing, and a log line, when the display's screen has gone or its
    // views cannot be made.
    std::unique_ptr<NotchPanel> make(const NotchPanelSetup& setup);

private:
    const QtNotchDesktop& m_desktop;
    NotchState& m_state;
    QQmlEngine& m_engine;
    const Clock& m_clock;
    HomeListsMaker m_makeLists;
};

} // namespace velkin
