#include "Overlay/OverlayWindow.h"

#include "TestSupport/TestProcess.h"
#include "TestSupport/TwoScreenDesktop.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;

namespace velkin {
namespace {

// The overlay's child program on a private desktop of two screens.
class OverlayWindowsDesktopTest : public testing::Test {
protected:
    void SetUp() override
    {
        try {
            desktop = std::make_unique<TwoScreenDesktop>();
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
    }

    std::unique_ptr<TestProcess> start(const QStringList& arguments)
    {
        auto child = std::make_unique<TestProcess>(
            QStringLiteral(OVERLAY_DESKTOP_HOST), arguments, desktop->childEnvironment());
        EXPECT_EQ(child->readLine(20s), "ready") << child->errorOutput().toStdString();
        return child;
    }

    // The overlay windows that are shown, by X window id.
    QStringList overlayWindows() const { return desktop->shownWindows(OverlayWindow::title()); }

    bool waitForWindows(qsizetype count) const { return desktop->waitForShownWindows(OverlayWindow::title(), count); }

    QTemporaryDir folder;
    std::unique_ptr<TwoScreenDesktop> desktop;
};

TEST_F(OverlayWindowsDesktopTest, EachScreenGetsAnOverlayWindowAsScreensComeAndGo)
{
    auto overlay = start({ QStringLiteral("overlay"), folder.filePath(QStringLiteral("preferences.json")) });
    ASSERT_TRUE(waitForWindows(2)) << overlayWindows().size();

    desktop->plugInThirdScreen();
    EXPECT_TRUE(waitForWindows(3)) << overlayWindows().size();

    desktop->unplugThirdScreen();
    EXPECT_TRUE(waitForWindows(2)) << overlayWindows().size();
}

TEST_F(OverlayWindowsDesktopTest, TheWindowsStayOnTopEverywhereAndLetFocusAndClicksThrough)
{
    auto target = start({ QStringLiteral("target"), QStringLiteral("100"), QStringLiteral("100"),
                          QStringLiteral("200"), QStringLiteral("200") });
    auto overlay = start({ QStringLiteral("overlay"), folder.filePath(QStringLiteral("preferences.json")) });
    ASSERT_TRUE(waitForWindows(2));

    for (const QString& window : overlayWindows()) {
        EXPECT_TRUE(desktop->property(window, QStringLiteral("_NET_WM_DESKTOP")).contains("4294967295"));
        const QByteArray states = desktop->property(window, QStringLiteral("_NET_WM_STATE"));
        EXPECT_TRUE(states.contains("_NET_WM_STATE_ABOVE")) << states.toStdString();
        EXPECT_TRUE(states.contains("_NET_WM_STATE_STICKY")) << states.toStdString();
        EXPECT_TRUE(desktop->property(window, QStringLiteral("WM_HINTS")).contains("accepts input or input focus: False"));
    }

    // The overlay covers the target window; a click there reaches the target.
    desktop->server().run(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QStringLiteral("150"), QStringLiteral("160"), QStringLiteral("click"),
            QStringLiteral("1") });
    EXPECT_EQ(target->readLine(10s), "pressed 150 160");

    const QString focused = QString::fromLatin1(
        desktop->server().run(QStringLiteral("xdotool"), { QStringLiteral("getwindowfocus") })).trimmed();
    EXPECT_FALSE(overlayWindows().contains(focused)) << focused.toStdString();
}

} // namespace
} // namespace velkin
