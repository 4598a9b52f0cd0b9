#pragma once

#include "TestSupport/CompositingManager.h"
#include "TestSupport/SessionBus.h"
#include "TestSupport/XServer.h"

#include <QList>
#include <QRect>

#include <chrono>
#include <memory>
#include <optional>

#include <xcb/xcb.h>

namespace velkin {

// A private desktop for VelkinScrim: an X server with a compositing manager
// (translucent panes need one), a session bus, and this test's own
// connection to the X server to see what the helper put up.
class ScrimDesktop {
public:
    // A dimming pane as the X server has it.
    struct Pane {
        xcb_window_t id;
        QRect frame;
        // The input region is empty: clicks fall through.
        bool letsClicksThrough;
    };

    ScrimDesktop();
    ~ScrimDesktop();

    // VelkinScrim started with these arguments on this desktop.
    std::unique_ptr<TestProcess> start(const QStringList& arguments) const;

    // The mapped windows outside the window manager's control, bottom first.
    QList<Pane> panes() const;
    // The root's children, bottom first.
    QList<xcb_window_t> stack() const;
    // Waits until `count` panes are up; whether they came.
    bool waitForPanes(qsizetype count) const;

    // A plain window of this test's own, mapped.
    xcb_window_t openWindow(const QRect& frame) const;

    // Sends the hand-off signal from a connection of its own, owning the
    // application's bus name when `asTheApplication` is set.
    void postHandoff(bool asTheApplication) const;

    // Runs xdotool on this desktop.
    void xdotool(const QStringList& arguments) const;

    // Ends the compositing manager at once, as a crash would; starts one again.
    void crashCompositor();
    void startCompositor();

private:
    XServer m_server;
    SessionBus m_bus;
    std::unique_ptr<CompositingManager> m_compositor;
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
};

// The exit code once the process ends within `timeout`, else nothing.
std::optional<int> exitCode(TestProcess& process, std::chrono::milliseconds timeout);

} // namespace velkin
