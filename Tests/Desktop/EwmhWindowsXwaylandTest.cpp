#include "Desktop/EwmhWindows.h"

#include "Desktop/X11Connection.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/SessionBus.h"
#include "TestSupport/TestProcess.h"
#include "TestSupport/WaylandSession.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// The apps of a GNOME Wayland session (mutter with Xwayland) as acting sees
// them: an X11 app in front is the front app and a point in its window is
// its own; a native Wayland app shows X no window at all, which is how the
// driver knows that clicks by position cannot reach it.
TEST(EwmhWindowsXwaylandTest, UnderMutterTheFrontXAppIsFoundAndANativeWaylandAppShowsXNoWindow)
{
    QTemporaryDir runtime;
    SessionBus bus;
    QProcessEnvironment environment = bus.environment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    std::unique_ptr<WaylandSession> session;
    try {
        session = std::make_unique<WaylandSession>(environment, QSize(1280, 720));
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << error.what();
    }
    QProcessEnvironment x11App = session->environment();
    x11App.insert(QStringLiteral("GDK_BACKEND"), QStringLiteral("x11"));
    TestProcess zenity(QStringLiteral("zenity"),
        { QStringLiteral("--entry"), QStringLiteral("--title=Front app entry"), QStringLiteral("--text=Name?") }, x11App);

    ScopedEnvironment authority;
    authority.set("XAUTHORITY", session->environment().value(QStringLiteral("XAUTHORITY")).toLocal8Bit());
    const auto connection = X11Connection::open(session->display().toLocal8Bit());
    ASSERT_TRUE(connection);
    EwmhWindows windows(connection);
    QList<EwmhWindows::Window> shown;
    ASSERT_TRUE(waitUntil([&] {
        shown = windows.windows(qint32(zenity.pid()));
        return !shown.isEmpty() && windows.activePID() == zenity.pid();
    }, 20s)) << "active: " << windows.activePID().value_or(0) << ", zenity " << zenity.pid();
    EXPECT_EQ(windows.pidAt(shown.last().frame.center()), zenity.pid());

    QProcessEnvironment waylandApp = session->environment();
    waylandApp.insert(QStringLiteral("GDK_BACKEND"), QStringLiteral("wayland"));
    TestProcess native(QStringLiteral("zenity"),
        { QStringLiteral("--entry"), QStringLiteral("--title=Native entry"), QStringLiteral("--text=Name?") }, waylandApp);
    // mutter hands the keyboard to the new native window: X has no active
    // window of any process then.
    EXPECT_TRUE(waitUntil([&] { return windows.activePID() != zenity.pid(); }, 20s));
    EXPECT_TRUE(windows.windows(qint32(native.pid())).isEmpty());
    EXPECT_FALSE(windows.windows(qint32(zenity.pid())).isEmpty());
}

} // namespace
} // namespace velkin
