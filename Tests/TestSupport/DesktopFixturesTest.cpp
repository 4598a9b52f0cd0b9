#include "TestSupport/KwinSession.h"
#include "TestSupport/PulseAudioServer.h"
#include "TestSupport/SessionBus.h"
#include "TestSupport/WaylandSession.h"
#include "TestSupport/WindowManager.h"
#include "TestSupport/XScreenReader.h"
#include "TestSupport/XServer.h"
#include "TestSupport/XWindows.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace velkin {
namespace {

bool isAlive(qint64 pid)
{
    return ::kill(pid_t(pid), 0) == 0;
}

TEST(DesktopFixturesTest, AnXServerOfTheGivenSizeAnswers)
{
    std::unique_ptr<XServer> server;
    try {
        server = std::make_unique<XServer>(QSize(800, 600));
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << error.what();
    }
    EXPECT_TRUE(server->display().startsWith(QLatin1Char(':')));
    EXPECT_TRUE(server->run(QStringLiteral("xdpyinfo"), {}).contains("dimensions:    800x600 pixels"));
}

// A window found a moment ago may be gone when it is read: it reads as
// nothing, while any other failure of the reading program still throws.
TEST(DesktopFixturesTest, AWindowThatHasGoneReadsAsNothing)
{
    std::unique_ptr<XServer> server;
    try {
        server = std::make_unique<XServer>(QSize(800, 600));
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << error.what();
    }
    // An id that no client holds, as a window that has gone.
    const QString gone = QStringLiteral("0x1234567");
    EXPECT_TRUE(XWindows::frame(*server, gone).isNull());
    EXPECT_TRUE(XWindows::properties(*server, gone, { QStringLiteral("WM_NAME") }).isEmpty());
    EXPECT_THROW(XWindows::readWindow(*server, QStringLiteral("xdotool"), { QStringLiteral("no-such-command") }),
        TestEnvironmentError);
}

TEST(DesktopFixturesTest, ASessionBusWithAccessibilityAndASoundServerComeUp)
{
    std::unique_ptr<SessionBus> bus;
    std::unique_ptr<PulseAudioServer> sound;
    try {
        bus = std::make_unique<SessionBus>(SessionBus::Accessibility::On);
        sound = std::make_unique<PulseAudioServer>();
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << error.what();
    }
    EXPECT_TRUE(bus->address().startsWith("unix:"));
    EXPECT_TRUE(bus->hasOwner(QStringLiteral("org.a11y.Bus")));
    EXPECT_TRUE(sound->pactl({ QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks") }).contains("velkin-test-sink"));
}

TEST(DesktopFixturesTest, AProgramThatWillNotStartIsAReasonToSkip)
{
    EXPECT_THROW(TestProcess(QStringLiteral("velkin-no-such-program"), {}), TestEnvironmentError);
}

TEST(DesktopFixturesTest, AStoppedProgramLeavesNoProcessBehind)
{
    qint64 pid = 0;
    {
        TestProcess sleeper(QStringLiteral("sleep"), { QStringLiteral("60") });
        pid = sleeper.pid();
        EXPECT_TRUE(isAlive(pid));
    }
    EXPECT_FALSE(isAlive(pid));
}

// Each window manager takes the screen, hands it to the other with --replace,
// and leaves neither process nor manager behind.
TEST(DesktopFixturesTest, WindowManagersTakeTheScreenReplaceEachOtherAndGo)
{
    std::unique_ptr<XServer> server;
    try {
        server = std::make_unique<XServer>(QSize(800, 600));
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << error.what();
    }
    for (const auto& [first, second] : { std::pair(WindowManagerKind::Openbox, WindowManagerKind::Xfwm4Composited),
             std::pair(WindowManagerKind::Xfwm4Composited, WindowManagerKind::Openbox) }) {
        SCOPED_TRACE(toString(first));
        std::unique_ptr<WindowManager> manager;
        try {
            manager = std::make_unique<WindowManager>(*server, first);
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
        EXPECT_TRUE(WindowManager::runs(*server));
        EXPECT_EQ(XScreenReader(*server).isOwned("_NET_WM_CM_S0"), manager->composites());
        manager->replace(second);
        EXPECT_EQ(manager->kind(), second);
        EXPECT_TRUE(WindowManager::runs(*server));
        EXPECT_TRUE(waitUntil([&] { return XScreenReader(*server).isOwned("_NET_WM_CM_S0") == manager->composites(); },
            std::chrono::seconds(10)));
        manager.reset();
        EXPECT_TRUE(waitUntil([&] { return !WindowManager::runs(*server); }, std::chrono::seconds(10)));
    }
}

// Twm, which owns no selection, is seen managing the screen all the same,
// and goes with its object.
TEST(DesktopFixturesTest, TwmTakesTheScreenAndGoes)
{
    std::unique_ptr<XServer> server;
    std::unique_ptr<WindowManager> manager;
    try {
        server = std::make_unique<XServer>(QSize(800, 600));
        manager = std::make_unique<WindowManager>(*server, WindowManagerKind::Twm);
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << error.what();
    }
    EXPECT_FALSE(XScreenReader(*server).isOwned("WM_S0"));
    EXPECT_TRUE(WindowManager::runs(*server));
    manager.reset();
    EXPECT_TRUE(waitUntil([&] { return !WindowManager::runs(*server); }, std::chrono::seconds(10)));
}

// The Wayland session comes up with Xwayland taking X clients on a screen of
// the given size, leaves its X sockets out of the machine's /tmp/.X11-unix,
// and goes with its object, Xwayland too.
TEST(DesktopFixturesTest, AWaylandSessionWithXwaylandComesUpAndGoes)
{
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    std::unique_ptr<SessionBus> bus;
    std::unique_ptr<WaylandSession> session;
    try {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        bus = std::make_unique<SessionBus>(SessionBus::Accessibility::Off, environment);
        session = std::make_unique<WaylandSession>(bus->environment(environment), QSize(800, 600));
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << error.what();
    }
    const QProcessEnvironment environment = session->environment();
    EXPECT_EQ(environment.value(QStringLiteral("XDG_SESSION_TYPE")), QStringLiteral("wayland"));
    EXPECT_TRUE(QFile::exists(runtime.filePath(session->waylandDisplay())));
    EXPECT_TRUE(session->run(QStringLiteral("xdpyinfo"), {}).contains("dimensions:    800x600 pixels"));
    const QString number = session->display().mid(1);
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/.X11-unix/X") + number));
    const qint64 compositor = session->pid();
    session.reset();
    EXPECT_FALSE(isAlive(compositor));
}

// The processes whose environment names `runtime` as their runtime folder.
QStringList processesIn(const QString& runtime)
{
    QStringList found;
    const QByteArray named = "XDG_RUNTIME_DIR=" + QFile::encodeName(runtime);
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList({ QStringLiteral("[0-9]*") }, QDir::Dirs)) {
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        if (environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(named))
            found.append(pid);
    }
    return found;
}

// KDE's session comes up with its outputs side by side and its portal
// offering global shortcuts, and goes with its object and its bus: nothing
// it or the portal started lives on, and nothing stays mounted in its
// runtime folder (the portal's document store mounts one there).
TEST(DesktopFixturesTest, AKdeSessionWithItsPortalComesUpAndGoesLeavingNothing)
{
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QTemporaryDir home;
    std::unique_ptr<SessionBus> bus;
    std::unique_ptr<KwinSession> session;
    try {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
        bus = std::make_unique<SessionBus>(SessionBus::Accessibility::Off, environment);
        session = std::make_unique<KwinSession>(bus->environment(environment), QSize(800, 600), 2);
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << error.what();
    }
    EXPECT_EQ(session->environment().value(QStringLiteral("XDG_CURRENT_DESKTOP")), QStringLiteral("KDE"));
    EXPECT_TRUE(QFile::exists(session->waylandDisplay()));
    EXPECT_TRUE(session->run(QStringLiteral("xdpyinfo"), {}).contains("dimensions:    1600x600 pixels"));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/.X11-unix/X") + session->display().mid(1)));
    EXPECT_TRUE(session
                    ->run(QStringLiteral("dbus-send"),
                        { QStringLiteral("--session"), QStringLiteral("--print-reply"),
                            QStringLiteral("--dest=org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
                            QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                            QStringLiteral("string:org.freedesktop.portal.GlobalShortcuts"), QStringLiteral("string:version") })
                    .contains("uint32 1"));
    session.reset();
    bus.reset();
    EXPECT_TRUE(waitUntil([&] { return processesIn(runtime.path()).isEmpty(); }, std::chrono::seconds(10)))
        << "still running: " << processesIn(runtime.path()).join(u' ').toStdString();
    QFile mounts(QStringLiteral("/proc/self/mounts"));
    ASSERT_TRUE(mounts.open(QIODevice::ReadOnly));
    EXPECT_FALSE(mounts.readAll().contains(QFile::encodeName(runtime.path())));
}

} // namespace
} // namespace velkin
