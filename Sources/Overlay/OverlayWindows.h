#pragma once

#include "Overlay/OverlayDesktop.h"

#include <QObject>
#include <QQmlEngine>

#include <memory>

namespace velkin {

class BuddyState;
class CompositorWatch;
class OnTopKeeper;
class QtOverlayDesktop;

// Makes the overlay window of each display on the desktop, all with one QML
// engine; hand `make` to the overlay controller.
class OverlayWindows final {
public:
    explicit OverlayWindows(const QtOverlayDesktop& desktop);
    ~OverlayWindows();

    // Nothing, and a log line, when the display's screen has gone or its
    // view cannot be made.
    std::unique_ptr<QObject> make(const OverlayDisplay& display, BuddyState& state);

private:
    const QtOverlayDesktop& m_desktop;
    QQmlEngine m_engine;
    std::unique_ptr<CompositorWatch> m_compositor;
    // Keeps the overlay, and the application's other on-top windows with it,
    // above windows mapped later where no window manager does.
    std::unique_ptr<OnTopKeeper> m_onTop;
};

} // namespace velkin
