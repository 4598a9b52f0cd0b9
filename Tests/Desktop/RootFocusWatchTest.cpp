#include "Desktop/RootFocusWatch.h"

#include "TestSupport/RunAsync.h"
#include "TestSupport/X11TestProgram.h"

#include <QRasterWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// The focus given to the window under the pointer (PointerRoot, window 1)
// is told, and so is the focus taken from it again by a window.
TEST(RootFocusWatchTest, TellsTheFocusPassingToAndFromThePointersWindow)
{
    if (!X11TestProgram::server())
        GTEST_SKIP() << X11TestProgram::skipReason();
    XServer& server = *X11TestProgram::server();
    const auto focus = [&server](const QString& window) {
        server.run(QStringLiteral("xdotool"), { QStringLiteral("windowfocus"), QStringLiteral("--sync"), window });
    };
    QRasterWindow first;
    first.setGeometry(100, 100, 200, 100);
    first.show();
    QRasterWindow second;
    second.setGeometry(400, 100, 200, 100);
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first) && QTest::qWaitForWindowExposed(&second));
    focus(QString::number(first.winId()));

    RootFocusWatch watch;
    QSignalSpy changes(&watch, &RootFocusWatch::changed);
    server.run(QStringLiteral("xdotool"), { QStringLiteral("windowfocus"), QStringLiteral("1") });
    ASSERT_TRUE(runUntil([&] { return changes.count() > 0; }, 5s)) << "the focus given to the pointer's window went unheard";
    // The root window hears of each such change more than once.
    QTest::qWait(200);
    const qsizetype given = changes.count();

    focus(QString::number(second.winId()));
    EXPECT_TRUE(runUntil([&] { return changes.count() > given; }, 5s)) << "the focus taken from the pointer's window went unheard";
}

} // namespace
} // namespace velkin
