/*
 * Builds the session in steps that each wait for the one before: KWin with Xwayland, then the
 * portal's back end, then the portal. m_environment is filled in on the way, first cleared of the
 * outer desktop's displays and then given the new ones, and it is what run and both services use.
 * Any step that fails throws TestEnvironmentError, with the process's error output where one was
 * started.
 */
#include "TestSupport/KwinSession.h"

#include "TestSupport/WaylandSessions.h"

#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QUuid>

namespace velkin {

using namespace std::chrono_literals;

namespace {

const QString portalBackEnd = QStringLiteral("/usr/lib/x86_64-linux-gnu/libexec/xdg-desktop-portal-kde");
const QString portal = QStringLiteral("/usr/libexec/xdg-desktop-portal");

} // namespace

// Twelve random hex digits in the socket's name keep sessions that share a runtime folder apart.
KwinSession::KwinSession(QProcessEnvironment environment, QSize screen, int screens)
    : m_environment(std::move(environment))
    , m_waylandDisplay(QStringLiteral("velkin-kwin-") + QUuid::createUuid().toString(QUuid::Id128).left(12))
{
    const QString runtime = m_environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    if (runtime.isEmpty())
        throw TestEnvironmentError("a Wayland session needs a runtime folder (XDG_RUNTIME_DIR)");
    if (!m_files.isValid())
        throw TestEnvironmentError("no folder for KWin's session files: " + m_files.errorString().toStdString());
    // The installed kwin_wayland carries a file capability (to raise its
    // own limits) that a container may refuse to execute ("Operation not
    // permitted"); a copy carries none.
    const QString kwin = m_files.filePath(QStringLiteral("kwin_wayland"));
    if (!QFile::copy(QStringLiteral("/usr/bin/kwin_wayland"), kwin))
        throw TestEnvironmentError("KWin is not installed (/usr/bin/kwin_wayland)");
    // KWin starts the session's program once Xwayland takes clients, and
    // hands it the X display; it keeps that program's output, so the display
    // comes through a file.
    const QString displayFile = m_files.filePath(QStringLiteral("display"));
    const QString sessionProgram = m_files.filePath(QStringLiteral("session"));
    QFile session(sessionProgram);
    // The script writes the display to a .new file and renames it, so the wait below never sees
    // the file half written. KWin ends when this program ends (--exit-with-session), so it sleeps
    // for good once it has passed the display on.
    if (!session.open(QIODevice::WriteOnly)
        || session.write("#!/bin/sh\necho \"$DISPLAY\" > '" + QFile::encodeName(displayFile) + ".new' && mv '"
               + QFile::encodeName(displayFile) + ".new' '" + QFile::encodeName(displayFile) + "'\nexec sleep infinity\n")
            < 0
        || !session.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw TestEnvironmentError("the session's program could not be written: " + session.errorString().toStdString());
    // Closing flushes the script out of QFile's buffer before KWin is told to run it.
    session.close();

    // Left in place, these would point the session's programs at the desktop the tests themselves
    // run on.
    m_environment.remove(QStringLiteral("DISPLAY"));
    m_environment.remove(QStringLiteral("XAUTHORITY"));
    m_environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    m_environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE"));
    QProcessEnvironment compositor = m_environment;
    // Set in a copy for KWin alone; m_environment, and with it the programs of the session,
    // doesn't carry it.
    compositor.insert(QStringLiteral("KWIN_WAYLAND_NO_PERMISSION_CHECKS"), QStringLiteral("1"));
    // The last two values go in through one arg call, so a percent sign in the socket's name can't
    // be taken for a place marker. With the default size and one output the options read --width
    // 1280 --height 720 --output-count 1.
    m_compositor = WaylandSessions::startApart(QStringLiteral("'%1' --virtual --xwayland --width %2 --height %3 --output-count %4"
                                                              " --socket %5 --exit-with-session '%6'")
                                                   .arg(kwin)
                                                   .arg(screen.width())
                                                   .arg(screen.height())
                                                   .arg(screens)
                                                   .arg(m_waylandDisplay, sessionProgram),
        compositor);
    // The wait also ends when KWin dies, so a failed start is reported at once and not after 30
    // seconds. The second look for the file tells the two endings apart.
    if (!waitUntil([&] { return QFile::exists(displayFile) || m_compositor->process().state() == QProcess::NotRunning; }, 30s)
        || !QFile::exists(displayFile))
        throw TestEnvironmentError("KWin started no Xwayland: " + m_compositor->errorOutput().toStdString());
    QFile display(displayFile);
    if (!display.open(QIODevice::ReadOnly))
        throw TestEnvironmentError("KWin's X display could not be read: " + display.errorString().toStdString());
    // echo ends the line with a newline, which would otherwise become part of DISPLAY.
    m_x11Display = QString::fromLatin1(display.readAll().trimmed());
    // A bare name, which Wayland clients look up in XDG_RUNTIME_DIR; waylandDisplay() joins the
    // two for callers that want the full path.
    m_environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_waylandDisplay);
    m_environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    m_environment.insert(QStringLiteral("DISPLAY"), m_x11Display);

    // The portal's back end is a Qt 5 client of KWin. Only KDE's is offered
    // to the portal, as on a Plasma desktop: GNOME's and GTK's, installed
    // for other tests, would serve some interfaces beside it.
    QProcessEnvironment backEnd = m_environment;
    backEnd.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    // Started after the displays are in m_environment, since it connects to KWin as a Wayland
    // client, and before the portal that calls on it.
    m_portalBackEnd = startService(portalBackEnd, {}, backEnd, QStringLiteral("org.freedesktop.impl.portal.desktop.kde"));
    const QString portals = m_files.filePath(QStringLiteral("portals"));
    if (!QDir().mkpath(portals)
        || !QFile::copy(QStringLiteral("/usr/share/xdg-desktop-portal/portals/kde.portal"), portals + QStringLiteral("/kde.portal")))
        throw TestEnvironmentError("KDE's desktop portal is not installed (kde.portal)");
    QProcessEnvironment frontEnd = m_environment;
    frontEnd.insert(QStringLiteral("XDG_DESKTOP_PORTAL_DIR"), portals);
    // With --replace it takes the bus name over from a portal that already runs on this bus.
    m_portal = startService(portal, { QStringLiteral("--replace") }, frontEnd, QStringLiteral("org.freedesktop.portal.Desktop"));
}

// When the constructor throws, this doesn't run, but the members are destroyed in the reverse of
// their declaration, which gives the same order. m_files is declared before the processes, so its
// folder outlasts them.
KwinSession::~KwinSession()
{
    // The portal before its back end, and both before their compositor.
    m_portal.reset();
    m_portalBackEnd.reset();
    m_compositor.reset();
}

QString KwinSession::waylandDisplay() const
{
    return m_environment.value(QStringLiteral("XDG_RUNTIME_DIR")) + u'/' + m_waylandDisplay;
}

QByteArray KwinSession::run(const QString& program, const QStringList& arguments) const
{
    return WaylandSessions::run(m_environment, program, arguments);
}

// dbus-send splits an array's values at commas, so neither `component` nor `action` may contain
// one.
void KwinSession::setShortcut(const QString& component, const QString& action, const QString& keys) const
{
    // Portable text reads the same in every locale. Only the first chord of the sequence is sent,
    // as one number that joins modifiers and key: Ctrl+Alt+H is 0x04000000 + 0x08000000 + 0x48, or
    // 0x0C000048.
    const QKeySequence sequence = QKeySequence::fromString(keys, QKeySequence::PortableText);
    if (sequence.isEmpty())
        throw TestEnvironmentError("no keys are named " + keys.toStdString());
    // The shortcut's four names: the component's and the action's unique
    // ones, then their friendly ones, which the daemon keeps as they are
    // for a shortcut it has (dbus-send leaves empty ones out).
    run(QStringLiteral("dbus-send"),
        { QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--dest=org.kde.kglobalaccel"),
            QStringLiteral("/kglobalaccel"), QStringLiteral("org.kde.KGlobalAccel.setForeignShortcut"),
            QStringLiteral("array:string:%1,%2,%1,%2").arg(component, action),
            QStringLiteral("array:int32:%1").arg(sequence[0].toCombined()) });
}

std::unique_ptr<TestProcess> KwinSession::startService(const QString& program, const QStringList& arguments,
    const QProcessEnvironment& environment, const QString& busName) const
{
    auto service = std::make_unique<TestProcess>(program, arguments, environment);
    // Asks the bus itself whether the name has an owner, since a running process may not have
    // claimed it yet. A dbus-send that fails counts as not yet, so the wait goes on instead of
    // ending in its exception.
    const auto owned = [&] {
        try {
            return run(QStringLiteral("dbus-send"),
                { QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--dest=org.freedesktop.DBus"),
                    QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                    QStringLiteral("string:") + busName })
                .contains("boolean true");
        } catch (const TestEnvironmentError&) {
            return false;
        }
    };
    // Stops at the name, at the process's end or after 30 seconds; the final check then throws
    // unless the name is owned. Its message carries the program's error output, read while
    // `service` still exists.
    if (!waitUntil([&] { return owned() || service->process().state() == QProcess::NotRunning; }, 30s) || !owned())
        throw TestEnvironmentError((program + QStringLiteral(" did not take ") + busName + QStringLiteral(": ")).toStdString()
            + service->errorOutput().toStdString());
    return service;
}

} // namespace velkin
