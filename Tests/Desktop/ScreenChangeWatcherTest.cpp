#include "Desktop/ScreenChangeWatcher.h"

#include "TestSupport/RunAsync.h"
#include "TestSupport/X11TestProgram.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace velkin {
namespace {

using Geometry = ScreenChangeWatcher::Geometry;

// Lets every event and zero-length timer already due run.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

struct Change {
    const char* name;
    std::function<void(QScreen&)> raise;
    bool heardWithFrameOnly;
};

// The platform's signals are raised by hand here, so that each case is one
// change whatever the platform makes of a real one.
const Change changes[] = {
    { "geometry", [](QScreen& s) { Q_EMIT s.geometryChanged(s.geometry()); }, true },
    { "work area", [](QScreen& s) { Q_EMIT s.availableGeometryChanged(s.availableGeometry()); }, false },
    { "primary", [](QScreen& s) { Q_EMIT qGuiApp->primaryScreenChanged(&s); }, true },
    { "removed", [](QScreen& s) { Q_EMIT qGuiApp->screenRemoved(&s); }, true },
};

TEST(ScreenChangeWatcherTest, HearsTheChangesOfItsKind)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    for (const Change& change : changes) {
        for (const Geometry geometry : { Geometry::Frame, Geometry::FrameAndWorkArea }) {
            SCOPED_TRACE(change.name);
            SCOPED_TRACE(geometry == Geometry::Frame ? "frame" : "frame and work area");
            ScreenChangeWatcher watcher(geometry);
            QSignalSpy heard(&watcher, &ScreenChangeWatcher::screensChanged);
            change.raise(*screen);
            settle();
            EXPECT_EQ(heard.size(), change.heardWithFrameOnly || geometry == Geometry::FrameAndWorkArea ? 1 : 0);
        }
    }
}

TEST(ScreenChangeWatcherTest, ABurstIsToldOnceAfterItsLastSignal)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    ScreenChangeWatcher watcher(Geometry::FrameAndWorkArea);
    QSignalSpy heard(&watcher, &ScreenChangeWatcher::screensChanged);

    for (const Change& change : changes)
        change.raise(*screen);
    // Not while the burst is still being delivered.
    EXPECT_EQ(heard.size(), 0);
    settle();
    EXPECT_EQ(heard.size(), 1);

    // A later change is a burst of its own.
    Q_EMIT screen->geometryChanged(screen->geometry());
    settle();
    EXPECT_EQ(heard.size(), 2);
}

// A screen plugged in is heard, and is watched from then on like the first.
TEST(ScreenChangeWatcherTest, HearsAScreenPluggedInAndItsChanges)
{
    XServer* server = X11TestProgram::server();
    if (!server)
        GTEST_SKIP() << X11TestProgram::skipReason();
    ASSERT_TRUE(runUntil([] { return QGuiApplication::screens().size() == 1; }));
    ScreenChangeWatcher watcher(Geometry::Frame);
    QSignalSpy heard(&watcher, &ScreenChangeWatcher::screensChanged);

    server->run(QStringLiteral("xrandr"),
        { QStringLiteral("--setmonitor"), QStringLiteral("right"), QStringLiteral("800/200x600/150+800+0"), QStringLiteral("none") });
    ASSERT_TRUE(runUntil([] { return QGuiApplication::screens().size() == 2; }));
    settle();
    EXPECT_GE(heard.size(), 1);

    const qsizetype before = heard.size();
    QScreen* plugged = QGuiApplication::screens().last();
    Q_EMIT plugged->geometryChanged(plugged->geometry());
    settle();
    EXPECT_EQ(heard.size(), before + 1);

    server->run(QStringLiteral("xrandr"), { QStringLiteral("--delmonitor"), QStringLiteral("right") });
    ASSERT_TRUE(runUntil([] { return QGuiApplication::screens().size() == 1; }));
    settle();
    EXPECT_GE(heard.size(), before + 2);
}

} // namespace
} // namespace velkin
