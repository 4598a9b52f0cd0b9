#pragma once

#include "TestSupport/TestProcess.h"
#include "TestSupport/XDisplay.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

namespace velkin {

// A Wayland session as a desktop starts one: mutter, headless, with
// `screens` virtual monitors of `screen` pixels each, side by side from the
// left (the first the primary), and Xwayland for the X clients, on the
// session bus and in the runtime folder that `environment` names
// (DBUS_SESSION_BUS_ADDRESS, XDG_RUNTIME_DIR). The compositor runs in a
// mount namespace of its own whose /tmp/.X11-unix is empty: mutter takes the
// lowest free X display numbers, and its sockets there would stand beside
// the other tests' servers; clients reach Xwayland through its abstract
// socket. Ready once the constructor returns (or it throws
// TestEnvironmentError); stopped, with Xwayland and whatever it started, by
// its process id when the object goes.
class WaylandSession : public XDisplay {
public:
    explicit WaylandSession(QProcessEnvironment environment, QSize screen = QSize(1280, 720), int screens = 1);

    // The compositor's socket in the runtime folder ("velkin-wayland-…").
    QString waylandDisplay() const { return m_waylandDisplay; }
    // Xwayland's ":N".
    QString display() const override { return m_x11Display; }
    // The environment given, as a program of this session sees it:
    // WAYLAND_DISPLAY, XDG_SESSION_TYPE=wayland, XDG_CURRENT_DESKTOP=GNOME,
    // and DISPLAY and XAUTHORITY for Xwayland.
    QProcessEnvironment environment() const { return m_environment; }
    // Runs a client program (xdotool, xwininfo) in this session, on
    // Xwayland.
    QByteArray run(const QString& program, const QStringList& arguments) const override;
    qint64 pid() const;

private:
    QProcessEnvironment m_environment;
    QString m_waylandDisplay;
    QString m_x11Display;
    std::unique_ptr<TestProcess> m_compositor;
};

} // namespace velkin
