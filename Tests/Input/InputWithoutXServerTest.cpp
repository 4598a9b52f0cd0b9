/*
 * Starts the three input monitors in a process whose application runs on the offscreen platform,
 * and compares the messages they log with the reasons for their failure. The environment is
 * prepared before the application object exists, and a message handler gathers the log while the
 * starts are tried. Between the tries DISPLAY changes, so the hotkey monitor fails for a second
 * reason.
 */
#include "Core/Input/PostedKeys.h"
#include "Core/Support/SystemClock.h"
#include "Core/Support/SystemSleeper.h"
#include "Input/GlobalClickMonitor.h"
#include "Input/GlobalHotkeyMonitor.h"
#include "Input/GlobalShortcutMonitor.h"
#include "Input/KeyboardLayoutTable.h"
#include "Input/X11DesktopInput.h"
#include "TestSupport/ScopedEnvironment.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace velkin;

namespace {

// Lives at file level because a Qt message handler is a plain function pointer and can't capture a
// local list.
QStringList s_log;

void collect(QtMsgType, const QMessageLogContext&, const QString& message)
{
    s_log.append(message);
}

} // namespace

// In a program of its own, whose application object runs on no X server.
TEST(InputWithoutXServerTest, TheMonitorsSayWhyTheyCannotStartAndMayTryAgain)
{
    ScopedEnvironment environment;
    environment.unset("DISPLAY");
    environment.unset("WAYLAND_DISPLAY");
    environment.set("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps a reference to argc and uses argv, so both must stay valid as long as
    // it exists.
    static int argc = 1;
    static char name[] = "InputWithoutXServerTests";
    static char* argv[] = { name, nullptr };
    QGuiApplication application(argc, argv);

    SystemClock clock;
    SystemSleeper sleeper;
    PostedKeys postedKeys;
    X11DesktopInput input({ clock, postedKeys });
    GlobalHotkeyMonitor hotkeys({ input, clock, sleeper, QCoreApplication::applicationPid() });
    GlobalShortcutMonitor shortcut({ input, [] {} });
    GlobalClickMonitor clicks({ input });

    const QtMessageHandler previous = qInstallMessageHandler(collect);
    EXPECT_FALSE(hotkeys.start());
    EXPECT_FALSE(hotkeys.start());
    EXPECT_FALSE(shortcut.start());
    EXPECT_FALSE(clicks.start());
    // A session whose DISPLAY leads to an X server the application does not
    // use.
    environment.set("DISPLAY", ":4711");
    // The reason differs from the one logged before, so this failure is logged again.
    EXPECT_FALSE(hotkeys.start());
    qInstallMessageHandler(previous);

    const QString noServer = QStringLiteral("There is no X server: DISPLAY is not set (a Wayland session without XWayland?).");
    // Five failed starts give four lines: the hotkey monitor's second try had the same reason as
    // its first.
    EXPECT_EQ(s_log, QStringList({
                         QStringLiteral("Could not start the hotkey monitor: ") + noServer,
                         QStringLiteral("Could not start the Home shortcut monitor: ") + noServer,
                         QStringLiteral("Could not install global click monitor: ") + noServer,
                         QStringLiteral("Could not start the hotkey monitor: The application is not connected to the X "
                                        "server: it runs on the \"offscreen\" window system."),
                     }))
        << "each reason once, however often a start is retried";
    EXPECT_TRUE(KeyboardLayoutTable::current(true).empty());
    // stop() must also be harmless on monitors that never started.
    hotkeys.stop();
    clicks.stop();
    shortcut.stop();
}
