#pragma once

#include "TestSupport/TestProcess.h"
#include "TestSupport/XDisplay.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace velkin {

// A KDE Plasma Wayland session as far as the tests need one: KWin on its
// virtual backend with `screens` outputs of `screen` pixels each, side by
// side from the left, Xwayland for the X clients, and the desktop portal
// with KDE's back end, whose global shortcuts KWin's own shortcut daemon
// serves; on the session bus and in the runtime folder that `environment`
// names (DBUS_SESSION_BUS_ADDRESS, XDG_RUNTIME_DIR), with KWin's and the
// shortcuts' settings in its configuration folder. KWin lets any client use
// its fake input, through which the tests press keys and click
// (KwinFakeInput). Ready once the constructor returns (or it throws
// TestEnvironmentError); stopped, with Xwayland and the portal, by process
// id when the object goes.
class KwinSession : public XDisplay {
public:
    explicit KwinSession(QProcessEnvironment environment, QSize screen = QSize(1280, 720), int screens = 1);
    ~KwinSession() override;

    // The compositor's socket, a full path.
    QString waylandDisplay() const;
    // Xwayland's ":N".
    QString display() const override { return m_x11Display; }
    // The environment given, as a program of this session sees it:
    // WAYLAND_DISPLAY, XDG_SESSION_TYPE=wayland, XDG_CURRENT_DESKTOP=KDE,
    // and DISPLAY for Xwayland, which asks no authority.
    QProcessEnvironment environment() const { return m_environment; }
    QByteArray run(const QString& program, const QStringList& arguments) const override;
    // Gives the shortcut `action` of `component` the keys `keys` ("Ctrl+Alt+H")
    // as the user does in the desktop's shortcut settings, through KWin's
    // shortcut daemon; throws TestEnvironmentError when it refuses.
    void setShortcut(const QString& component, const QString& action, const QString& keys) const;

private:
    // Starts `program` of the session and waits until it owns `busName`.
    std::unique_ptr<TestProcess> startService(const QString& program, const QStringList& arguments,
        const QProcessEnvironment& environment, const QString& busName) const;

    QProcessEnvironment m_environment;
    QTemporaryDir m_files;
    QString m_waylandDisplay;
    QString m_x11Display;
    std::unique_ptr<TestProcess> m_compositor;
    std::unique_ptr<TestProcess> m_portalBackEnd;
    std::unique_ptr<TestProcess> m_portal;
};

} // namespace velkin
