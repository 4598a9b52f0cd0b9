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
// its process id when the object goes. Other compositors' sessions
// (SwaySession) start their own compositor in its place.
class WaylandSession : public XDisplay {
public:
    WaylandSession(QProcessEnvironment environment, QSize screen, int screens = 1);

    // The compositor's socket: its name in the runtime folder
    // ("velkin-wayland-…"), or its path.
    QString waylandDisplay() const { return m_waylandDisplay; }
    // Xwayland's ":N".
    QString display() const override { return m_x11Display; }
    // The environment given, as a program of this session sees it:
    // WAYLAND_DISPLAY, XDG_SESSION_TYPE=wayland, XDG_CURRENT_DESKTOP (GNOME
    // for mutter), and DISPLAY and XAUTHORITY (where it has one) for
    // Xwayland.
    QProcessEnvironment environment() const { return m_environment; }
    // Runs a client program (xdotool, xwininfo) in this session, on
    // Xwayland.
    QByteArray run(const QString& program, const QStringList& arguments) const override;
    qint64 pid() const;

protected:
    // The environment given, without the displays it names and checked to
    // name a runtime folder, for the compositor that a derived session
    // starts; throws TestEnvironmentError.
    explicit WaylandSession(QProcessEnvironment environment);
    const QProcessEnvironment& compositorEnvironment() const { return m_environment; }
    // The compositor has started, with its Xwayland taking clients: the
    // session's programs see its displays and the desktop's name.
    void started(std::unique_ptr<TestProcess> compositor, const QString& waylandDisplay, const QString& x11Display,
        const QString& xAuthority, const QString& desktop);
    // Stops the compositor, for a derived session whose folders it uses.
    void stopCompositor() { m_compositor.reset(); }

private:
    QProcessEnvironment m_environment;
    QString m_waylandDisplay;
    QString m_x11Display;
    std::unique_ptr<TestProcess> m_compositor;
};

} // namespace velkin
