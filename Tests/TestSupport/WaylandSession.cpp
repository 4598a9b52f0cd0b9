/*
 * Starts mutter with its Xwayland and builds the environment that the session's programs run in.
 * The constructors first strip the given environment of its displays; once a compositor is up,
 * started() takes it over and puts the new displays in. Until then there is no compositor, so
 * pid() may only be called after started() and before stopCompositor().
 */
#include "TestSupport/WaylandSession.h"

#include "TestSupport/WaylandSessions.h"

#include <QUuid>

namespace velkin {

using namespace std::chrono_literals;

WaylandSession::WaylandSession(QProcessEnvironment environment)
    : m_environment(std::move(environment))
{
    if (m_environment.value(QStringLiteral("XDG_RUNTIME_DIR")).isEmpty())
        throw TestEnvironmentError("a Wayland session needs a runtime folder (XDG_RUNTIME_DIR)");
    // Programs started before started() has run must not reach the displays of the desktop that
    // runs the tests.
    m_environment.remove(QStringLiteral("DISPLAY"));
    m_environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
}

WaylandSession::WaylandSession(QProcessEnvironment environment, QSize screen, int screens)
    : WaylandSession(std::move(environment))
{
    // Twelve random hex digits keep sessions that share a runtime folder from taking the same
    // socket name.
    const QString waylandDisplay = QStringLiteral("velkin-wayland-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    // mutter's child prints the X display and its authority file as mutter
    // hands them to the session's programs, once Xwayland takes clients.
    const QString compositor = QStringLiteral(
        "mutter --headless --wayland%1 --wayland-display %2"
        " -- sh -c 'echo \"$DISPLAY $XAUTHORITY\"; exec sleep infinity'")
                                   .arg(QStringLiteral(" --virtual-monitor %1x%2").arg(screen.width()).arg(screen.height()).repeated(screens),
                                       waylandDisplay);
    // For two screens of 1280 x 720 the command holds " --virtual-monitor 1280x720" twice, the
    // space in front included.
    auto mutter = WaylandSessions::startApart(compositor, m_environment);
    const QList<QByteArray> x11 = mutter->readLine(30s).split(' ');
    // A line such as ":2 /run/auth" splits into the display and its authority file. A missing
    // line, or a path with a space in it, fails the check.
    if (x11.size() != 2 || !x11[0].startsWith(':'))
        throw TestEnvironmentError("mutter started no Xwayland: " + mutter->errorOutput().toStdString());
    started(std::move(mutter), waylandDisplay, QString::fromLatin1(x11[0]), QString::fromLocal8Bit(x11[1]),
        QStringLiteral("GNOME"));
}

void WaylandSession::started(std::unique_ptr<TestProcess> compositor, const QString& waylandDisplay,
    const QString& x11Display, const QString& xAuthority, const QString& desktop)
{
    m_compositor = std::move(compositor);
    m_waylandDisplay = waylandDisplay;
    m_x11Display = x11Display;
    m_environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_waylandDisplay);
    m_environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    m_environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), desktop);
    m_environment.insert(QStringLiteral("DISPLAY"), m_x11Display);
    // An inherited XAUTHORITY belongs to another display, so it must not stay when Xwayland has no
    // file of its own.
    if (xAuthority.isEmpty())
        m_environment.remove(QStringLiteral("XAUTHORITY"));
    else
        m_environment.insert(QStringLiteral("XAUTHORITY"), xAuthority);
}

QByteArray WaylandSession::run(const QString& program, const QStringList& arguments) const
{
    return WaylandSessions::run(m_environment, program, arguments);
}

qint64 WaylandSession::pid() const
{
    // unshare, the shell and the compositor replace one another by exec, so this is the
    // compositor's own id.
    return m_compositor->pid();
}

} // namespace velkin
