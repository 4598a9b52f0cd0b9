#pragma once

#include "Overlay/OverlayDesktop.h"

#include <QObject>
#include <QQmlEngine>

#include <memory>

namespace velkin {

class BuddyState;
class QtOverlayDesktop;

// Makes the overlay window of each display on the desktop, all with one QML
// engine; hand `make` to the overlay controller.
class OverlayWindows final {
public:
    explicit OverlayWindows(const QtOverlayDesktop& desktop);

    // Nothing, and a log line, when the display's screen has gone or its
    // view cannot be made.
    std::unique_ptr<QObject> make(const OverlayDisplay& display, BuddyState& state);

private:
    const QtOverlayDesktop& m_desktop;
    QQmlEngine m_engine;
};

} // namespace velkin
