#include "TestSupport/WaylandSession.h"

#include "TestSupport/WaylandSessions.h"

#include <QUuid>

namespace velkin {

using namespace std::chrono_literals;

WaylandSession::WaylandSession(QProcessEnvironment environment, QSize screen, int screens)
    : m_environment(std::move(environment))
    , m_waylandDisplay(QStringLiteral("velkin-wayland-") + QUuid::createUuid().toString(QUuid::Id128).left(12))
{
    if (m_environment.value(QStringLiteral("XDG_RUNTIME_DIR")).isEmpty())
        throw TestEnvironmentError("a Wayland session needs a runtime folder (XDG_RUNTIME_DIR)");
    // mutter's child prints the X display and its authority file as mutter
    // hands them to the session's programs, once Xwayland takes clients.
    const QString compositor = QStringLiteral(
        "mutter --headless --wayland%1 --wayland-display %2"
        " -- sh -c 'echo \"$DISPLAY $XAUTHORITY\"; exec sleep infinity'")
                                   .arg(QStringLiteral(" --virtual-monitor %1x%2").arg(screen.width()).arg(screen.height()).repeated(screens),
                                       m_waylandDisplay);
    m_environment.remove(QStringLiteral("DISPLAY"));
    m_environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    m_compositor = WaylandSessions::startApart(compositor, m_environment);
    const QList<QByteArray> x11 = m_compositor->readLine(30s).split(' ');
    if (x11.size() != 2 || !x11[0].startsWith(':'))
        throw TestEnvironmentError("mutter started no Xwayland: " + m_compositor->errorOutput().toStdString());
    m_x11Display = QString::fromLatin1(x11[0]);
    m_environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_waylandDisplay);
    m_environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    m_environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
    m_environment.insert(QStringLiteral("DISPLAY"), m_x11Display);
    m_environment.insert(QStringLiteral("XAUTHORITY"), QString::fromLocal8Bit(x11[1]));
}

QByteArray WaylandSession::run(const QString& program, const QStringList& arguments) const
{
    return WaylandSessions::run(m_environment, program, arguments);
}

qint64 WaylandSession::pid() const
{
    return m_compositor->pid();
}

} // namespace velkin
