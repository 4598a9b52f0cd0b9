#include "Desktop/ActiveWindowWatch.h"

#include "TestSupport/TestProcess.h"
#include "TestSupport/TestTime.h"
#include "TestSupport/X11TestProgram.h"
#include "UnderWindowManagerTest.h"

#include <QRasterWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using ActiveWindowWatchTest = UnderWindowManagerTest;

// Under a window manager that keeps _NET_ACTIVE_WINDOW, each window it
// activates is announced, whether it activates it by itself (a window
// mapped) or because another program asks (xdotool); twm keeps no active
// window, so nothing is announced and the front window must be read on a
// timer.
TEST_P(ActiveWindowWatchTest, AnnouncesEachWindowTheWindowManagerActivates)
{
    ActiveWindowWatch watch;
    QSignalSpy changes(&watch, &ActiveWindowWatch::activeWindowChanged);
    const bool keepsActiveWindow = GetParam() != WindowManagerKind::Twm;
    EXPECT_EQ(watch.isAnnounced(), keepsActiveWindow);

    QRasterWindow first;
    first.setGeometry(100, 100, 200, 100);
    first.show();
    QRasterWindow second;
    second.setGeometry(400, 100, 200, 100);
    second.show();
    if (!keepsActiveWindow) {
        QTest::qWait(1000);
        EXPECT_EQ(changes.count(), 0);
        return;
    }
    ASSERT_TRUE(QTest::qWaitForWindowActive(&second, TestTime::milliseconds(std::chrono::seconds(10))));
    // The window hears of its focus first; the window manager names it
    // active on the root window once it has seen the focus arrive itself.
    EXPECT_TRUE(waitUntil([&] { return changes.count() >= 1; }, std::chrono::seconds(10)));
    const qsizetype shown = changes.count();

    X11TestProgram::server()->run(QStringLiteral("xdotool"),
        { QStringLiteral("windowactivate"), QString::number(first.winId()) });
    EXPECT_TRUE(waitUntil([&] { return changes.count() > shown; }, std::chrono::seconds(10)));
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, ActiveWindowWatchTest,
    testing::Values(WindowManagerKind::Openbox, WindowManagerKind::Xfwm4Composited, WindowManagerKind::Twm),
    windowManagerName);

} // namespace
} // namespace velkin
