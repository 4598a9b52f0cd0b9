/*
 * Starts an X server, Openbox, a session bus with accessibility and a zenity dialog, points this
 * process at them, and polls the driver until zenity's state brings a screenshot. Each helper
 * builds on the ones before it, and a TestEnvironmentError from any of them skips the test.
 */
#include "Computer/SystemComputer.h"
#include "Core/Computer/ElementList.h"
#include "Core/Input/PostedKeys.h"
#include "Core/Support/SystemClock.h"
#include "Core/Support/SystemSleeper.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/SessionBus.h"
#include "TestSupport/WindowManager.h"
#include "TestSupport/XServer.h"

#include <QImage>
#include <QThread>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// The driver on a desktop whose window manager frames the apps' windows:
// GTK gives a window's extents with the frame around it, the X window lies
// inside the frame.
TEST(ComputerWindowManagerTest, TheStateOfAFramedGtkWindowCarriesItsScreenshot)
{
    // Declared outside the try block so they live to the end of the test; destruction runs in
    // reverse, so zenity goes before the bus, manager and display it uses.
    std::unique_ptr<XServer> x;
    std::unique_ptr<WindowManager> manager;
    std::unique_ptr<SessionBus> bus;
    std::unique_ptr<TestProcess> zenity;
    try {
        x = std::make_unique<XServer>(QSize(1280, 800));
        manager = std::make_unique<WindowManager>(*x, WindowManagerKind::Openbox);
        bus = std::make_unique<SessionBus>(SessionBus::Accessibility::On, x->environment());
        QProcessEnvironment environment = bus->environment(x->environment());
        environment.insert(QStringLiteral("GTK_A11Y"), QStringLiteral("atspi"));
        // Without client-side decorations GTK leaves the frame to Openbox, which is the case under
        // test.
        environment.insert(QStringLiteral("GTK_CSD"), QStringLiteral("0"));
        environment.remove(QStringLiteral("NO_AT_BRIDGE"));
        zenity = std::make_unique<TestProcess>(QStringLiteral("zenity"),
            QStringList { QStringLiteral("--question"), QStringLiteral("--title=Framed Question"),
                QStringLiteral("--text=Proceed?") },
            environment);
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << error.what();
    }
    // The driver runs in this process, so the variables must be in place before it is built; an
    // inherited AT_SPI_BUS_ADDRESS would lead it to another accessibility bus.
    ScopedEnvironment scoped;
    scoped.set("DISPLAY", x->display().toUtf8());
    scoped.set("DBUS_SESSION_BUS_ADDRESS", bus->address());
    scoped.unset("AT_SPI_BUS_ADDRESS");
    SystemSleeper sleeper;
    SystemClock clock;
    PostedKeys postedKeys;
    SystemComputer computer(SystemComputer::Settings { {}, {}, sleeper, postedKeys, clock });

    std::optional<ComputerState> state;
    // A state without a screenshot is asked for again; 50 pauses of 200 ms give zenity at least 10
    // s.
    for (int attempt = 0; attempt < 50 && !(state && state->screenshot); ++attempt) {
        QThread::msleep(200);
        const QList<ComputerApp> apps = runAsync(computer.driver().apps(true), 10s);
        if (std::none_of(apps.begin(), apps.end(), [&](const ComputerApp& app) { return app.pid == zenity->pid(); }))
            continue;
        state = runAsync(computer.driver().state(QStringLiteral("zenity"), std::nullopt, ComputerActor::buddy(), {}), 20s);
    }
    ASSERT_TRUE(state.has_value()) << "zenity never came onto the accessibility bus";
    ASSERT_TRUE(state->screenshot.has_value()) << state->note.value_or(QString()).toStdString() << "\n"
                                              << ElementList::text(*state).toStdString();
    // Bytes that are no JPEG give a null image of width 0.
    const QImage image = QImage::fromData(*state->screenshot, "JPEG");
    EXPECT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 100);
}

} // namespace
} // namespace velkin
