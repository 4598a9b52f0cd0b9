/*
 * Runs a private dbus-daemon as a child process, with the AT-SPI launcher on it when asked, and
 * queries the bus by running dbus-send. What ties the parts together is the address the daemon
 * prints: environment() puts it into the variable that both the launcher and dbus-send read, so
 * the constructor has to read it before it does anything else on the bus. The destructor goes the
 * other way round: launcher, daemon, then the socket file.
 */
#include "TestSupport/SessionBus.h"

#include "TestSupport/TestTime.h"

#include <QDir>
#include <QFile>

namespace velkin {

SessionBus::SessionBus(Accessibility accessibility, QProcessEnvironment environment)
{
    // Its socket in the temporary folder the test run gave (the session
    // configuration's own is always /tmp), where one left behind is seen.
    m_daemon = std::make_unique<TestProcess>(QStringLiteral("dbus-daemon"),
        QStringList { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
            QStringLiteral("--address=unix:tmpdir=") + QDir::tempPath() },
        environment);
    // The daemon prints its address to standard output, so this read is also the wait for it to be
    // up. A throw from here on leaves the constructor unfinished and ~SessionBus does not run; the
    // unique_ptr members still stop the programs they hold.
    m_address = m_daemon->readLine(std::chrono::seconds(10));
    if (accessibility == Accessibility::Off)
        return;
    // The launcher keeps IsEnabled in the desktop's settings: kept in memory,
    // a test neither reads nor changes the user's own.
    QProcessEnvironment launcher = this->environment(environment);
    launcher.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    m_accessibility = std::make_unique<TestProcess>(QStringLiteral("/usr/libexec/at-spi-bus-launcher"),
        QStringList { QStringLiteral("--launch-immediately") }, launcher);
    // Nothing is read from the launcher's output: owning the name org.a11y.Bus is the sign that it
    // is ready. Each poll runs a dbus-send of its own.
    if (!waitUntil([this] { return hasOwner(QStringLiteral("org.a11y.Bus")); }, std::chrono::seconds(10)))
        throw TestEnvironmentError("the accessibility bus did not appear: " + m_accessibility->errorOutput().toStdString());
    if (accessibility == Accessibility::On) {
        busCall({ QStringLiteral("--dest=org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
            QStringLiteral("org.freedesktop.DBus.Properties.Set"), QStringLiteral("string:org.a11y.Status"),
            QStringLiteral("string:IsEnabled"), QStringLiteral("variant:boolean:true") });
    }
}

SessionBus::~SessionBus()
{
    m_accessibility.reset();
    // Waits before the reset, because ~TestProcess sends SIGKILL to the whole group at once, and
    // services the bus started would get no chance to end by themselves.
    m_daemon->stopAndAwaitGroup(std::chrono::seconds(5));
    m_daemon.reset();
    // A daemon that had to be killed, not having stopped in time, leaves its
    // socket behind: "unix:path=<socket>,guid=<id>".
    const QByteArray path = m_address.mid(m_address.indexOf("path=") + 5).split(',').value(0);
    // Without "path=" indexOf gives -1 and the mid above starts at 4, in the middle of some other
    // kind of address; the contains check keeps that remainder from being taken for a file name.
    if (m_address.contains("path=") && !path.isEmpty())
        QFile::remove(QString::fromLocal8Bit(path));
}

QProcessEnvironment SessionBus::environment(QProcessEnvironment base) const
{
    base.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromUtf8(m_address));
    return base;
}

// A call that fails counts as "no owner", so the constructor can poll this while the launcher is
// still starting without an exception ending the wait.
bool SessionBus::hasOwner(const QString& name) const
{
    try {
        return busCall({ QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                           QStringLiteral("org.freedesktop.DBus.NameHasOwner"), QStringLiteral("string:") + name })
            .contains("boolean true");
    } catch (const TestEnvironmentError&) {
        return false;
    }
}

bool SessionBus::accessibilityIsEnabled() const
{
    return busCall({ QStringLiteral("--dest=org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                       QStringLiteral("org.freedesktop.DBus.Properties.Get"), QStringLiteral("string:org.a11y.Status"),
                       QStringLiteral("string:IsEnabled") })
        .contains("boolean true");
}

QByteArray SessionBus::busCall(const QStringList& arguments) const
{
    QProcess call;
    call.setProcessEnvironment(environment());
    call.start(QStringLiteral("dbus-send"), QStringList { QStringLiteral("--session"), QStringLiteral("--print-reply") } + arguments);
    // A dbus-send that cannot be started, overruns the scaled five seconds or gets an error reply
    // ends here alike, as an exception with its error output.
    if (!call.waitForFinished(TestTime::milliseconds(std::chrono::seconds(5))) || call.exitCode() != 0)
        throw TestEnvironmentError("dbus-send " + arguments.join(u' ').toStdString() + " failed: "
            + call.readAllStandardError().toStdString());
    return call.readAllStandardOutput();
}

} // namespace velkin
