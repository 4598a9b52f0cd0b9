#include "Overlay/OverlayWindow.h"

#include "TestSupport/TestProcess.h"
#include "TestSupport/XServer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;

namespace velkin {
namespace {

// A private X server 2400 x 600 whose first 1600 columns are two screens of
// 800 x 600; a third can be put on the columns left over.
class OverlayWindowsDesktopTest : public testing::Test {
protected:
    void SetUp() override
    {
        try {
            server = std::make_unique<XServer>(QSize(2400, 600));
            monitor({ QStringLiteral("--setmonitor"), QStringLiteral("left"), QStringLiteral("800/200x600/150+0+0"),
                      QStringLiteral("screen") });
            monitor({ QStringLiteral("--setmonitor"), QStringLiteral("right"), QStringLiteral("800/200x600/150+800+0"),
                      QStringLiteral("none") });
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
    }

    void monitor(const QStringList& arguments) { server->run(QStringLiteral("xrandr"), arguments); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = server->environment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        return environment;
    }

    std::unique_ptr<TestProcess> start(const QStringList& arguments)
    {
        auto child = std::make_unique<TestProcess>(QStringLiteral(OVERLAY_DESKTOP_HOST), arguments, environment());
        EXPECT_EQ(child->readLine(20s), "ready") << child->errorOutput().toStdString();
        return child;
    }

    // The overlay windows that are shown, by X window id.
    QStringList overlayWindows() const
    {
        try {
            const QByteArray found = server->run(QStringLiteral("xdotool"),
                { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                  QLatin1Char('^') + OverlayWindow::title() + QLatin1Char('$') });
            return QString::fromLatin1(found).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        } catch (const TestEnvironmentError&) {
            // xdotool fails when it finds nothing.
            return {};
        }
    }

    bool waitForWindows(qsizetype count) const
    {
        return waitUntil([&] { return overlayWindows().size() == count; }, 20s);
    }

    QByteArray property(const QString& window, const QString& name) const
    {
        return server->run(QStringLiteral("xprop"), { QStringLiteral("-id"), window, name });
    }

    QTemporaryDir folder;
    std::unique_ptr<XServer> server;
};

TEST_F(OverlayWindowsDesktopTest, EachScreenGetsAnOverlayWindowAsScreensComeAndGo)
{
    auto overlay = start({ QStringLiteral("overlay"), folder.filePath(QStringLiteral("preferences.json")) });
    ASSERT_TRUE(waitForWindows(2)) << overlayWindows().size();

    monitor({ QStringLiteral("--setmonitor"), QStringLiteral("third"), QStringLiteral("800/200x600/150+1600+0"),
              QStringLiteral("none") });
    EXPECT_TRUE(waitForWindows(3)) << overlayWindows().size();

    monitor({ QStringLiteral("--delmonitor"), QStringLiteral("third") });
    EXPECT_TRUE(waitForWindows(2)) << overlayWindows().size();
}

TEST_F(OverlayWindowsDesktopTest, TheWindowsStayOnTopEverywhereAndLetFocusAndClicksThrough)
{
    auto target = start({ QStringLiteral("target"), QStringLiteral("100"), QStringLiteral("100"),
                          QStringLiteral("200"), QStringLiteral("200") });
    auto overlay = start({ QStringLiteral("overlay"), folder.filePath(QStringLiteral("preferences.json")) });
    ASSERT_TRUE(waitForWindows(2));

    for (const QString& window : overlayWindows()) {
        EXPECT_TRUE(property(window, QStringLiteral("_NET_WM_DESKTOP")).contains("4294967295"));
        const QByteArray states = property(window, QStringLiteral("_NET_WM_STATE"));
        EXPECT_TRUE(states.contains("_NET_WM_STATE_ABOVE")) << states.toStdString();
        EXPECT_TRUE(states.contains("_NET_WM_STATE_STICKY")) << states.toStdString();
        EXPECT_TRUE(property(window, QStringLiteral("WM_HINTS")).contains("accepts input or input focus: False"));
    }

    // The overlay covers the target window; a click there reaches the target.
    server->run(QStringLiteral("xdotool"),
                { QStringLiteral("mousemove"), QStringLiteral("150"), QStringLiteral("160"), QStringLiteral("click"),
                  QStringLiteral("1") });
    EXPECT_EQ(target->readLine(10s), "pressed 150 160");

    const QString focused = QString::fromLatin1(server->run(QStringLiteral("xdotool"), { QStringLiteral("getwindowfocus") })).trimmed();
    EXPECT_FALSE(overlayWindows().contains(focused)) << focused.toStdString();
}

} // namespace
} // namespace velkin
