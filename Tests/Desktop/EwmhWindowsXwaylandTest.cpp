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

// An X11 app of a GNOME Wayland session (mutter with Xwayland), as acting
// sees it: the window manager's front window is the app's, and a point in
// its window is the app's, though Xwayland's stacking is the compositor's
// copy of the screen's.
TEST(EwmhWindowsXwaylandTest, UnderMutterTheFrontXAppIsFoundAndAPointInItsWindowIsItsOwn)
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
    const auto connection = X11Connection::open(session->x11Display().toLocal8Bit());
    ASSERT_TRUE(connection);
    EwmhWindows windows(connection);
    QList<EwmhWindows::Window> shown;
    ASSERT_TRUE(waitUntil([&] {
        shown = windows.windows(qint32(zenity.pid()));
        return !shown.isEmpty() && windows.activePID() == zenity.pid();
    }, 20s)) << "active: " << windows.activePID().value_or(0) << ", zenity " << zenity.pid();
    EXPECT_EQ(windows.pidAt(shown.last().frame.center()), zenity.pid());
}

} // namespace
} // namespace velkin
