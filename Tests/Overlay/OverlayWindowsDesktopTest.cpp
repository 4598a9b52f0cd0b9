#include "Overlay/OverlayWindow.h"

#include "TestSupport/CompositingManager.h"
#include "TestSupport/TestProcess.h"
#include "TestSupport/TwoScreenDesktop.h"
#include "TestSupport/XScreenReader.h"
#include "TestSupport/XWindows.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace std::chrono_literals;

namespace velkin {
namespace {

// The overlay's child program on a private desktop of two screens.
class OverlayWindowsDesktopTest : public ::testing::Test {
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

    const QString focused = XWindows::focused(desktop->server());
    EXPECT_FALSE(overlayWindows().contains(focused)) << focused.toStdString();
}

// On a bare X server nothing composites, and a full-screen window with an
// alpha channel would black the desktop out. The overlay windows are shaped
// to what they draw instead, the shape follows the companion, and a
// compositing manager that starts or crashes mid-run switches the form.
TEST_F(OverlayWindowsDesktopTest, WithoutACompositingManagerOnlyWhatTheOverlayDrawsCoversTheScreen)
{
    constexpr quint32 rootColour = 0x3366CC;
    XServer& server = desktop->server();
    server.run(QStringLiteral("xsetroot"), { QStringLiteral("-solid"), QStringLiteral("#3366cc") });
    const XScreenReader screen(server);
    const auto movePointer = [&server](QPoint to) {
        server.run(QStringLiteral("xdotool"),
            { QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y()) });
    };
    // The companion rests 35 right of and 25 below the pointer.
    const auto companion = [](QPoint pointer) { return pointer + QPoint(35, 25); };
    const QList<QPoint> farAway { { 5, 5 }, { 700, 560 }, { 420, 40 }, { 1200, 300 }, { 1590, 590 } };
    const auto shapes = [&] {
        QList<std::optional<QRect>> found;
        for (const QString& window : overlayWindows())
            found.append(screen.boundingShape(window.toUInt()));
        return found;
    };

    auto overlay = start({ QStringLiteral("overlay"), folder.filePath(QStringLiteral("preferences.json")) });
    ASSERT_TRUE(waitForWindows(2));
    QPoint pointer(200, 200);
    movePointer(pointer);
    ASSERT_TRUE(waitUntil([&] { return screen.pixel(companion(pointer)) != rootColour; }, 10s))
        << "the companion is not drawn beside the pointer";
    for (const QPoint& point : farAway)
        EXPECT_EQ(screen.pixel(point), rootColour) << point.x() << "," << point.y();
    for (const auto& shape : shapes()) {
        ASSERT_TRUE(shape.has_value()) << "an overlay window is not shaped";
        EXPECT_LT(shape->width(), 400) << ::testing::PrintToString(*shape);
    }

    const QPoint before = pointer;
    pointer = QPoint(600, 400);
    movePointer(pointer);
    EXPECT_TRUE(waitUntil([&] { return screen.pixel(companion(pointer)) != rootColour; }, 10s));
    EXPECT_TRUE(waitUntil([&] { return screen.pixel(companion(before)) == rootColour; }, 10s))
        << "the shape did not follow the companion";

    auto compositor = std::make_unique<CompositingManager>(server);
    EXPECT_TRUE(waitUntil([&] {
        const auto found = shapes();
        return !found.isEmpty() && std::ranges::none_of(found, [](const auto& shape) { return shape.has_value(); });
    }, 10s)) << "the overlay kept its shape under a compositing manager";

    compositor->crash();
    EXPECT_TRUE(waitUntil([&] {
        const auto found = shapes();
        return !found.isEmpty() && std::ranges::all_of(found, [](const auto& shape) { return shape.has_value(); });
    }, 10s)) << "the overlay did not take its shape back after the compositing manager crashed";
    for (const QPoint& point : farAway)
        EXPECT_EQ(screen.pixel(point), rootColour) << point.x() << "," << point.y();
}

// The companion hears the pointer move rather than asking where it is: it
// follows a pointer that xdotool moves as a mouse does (raw motion) and one
// it warps over the bare desktop, and while the pointer rests it makes no
// request to the X server at all.
TEST_F(OverlayWindowsDesktopTest, TheCompanionFollowsThePointerAndAsksTheServerNothingWhileItRests)
{
    constexpr quint32 rootColour = 0x3366CC;
    XServer& server = desktop->server();
    server.run(QStringLiteral("xsetroot"), { QStringLiteral("-solid"), QStringLiteral("#3366cc") });
    const XScreenReader screen(server);
    // The companion rests 35 right of and 25 below the pointer.
    const auto followed = [&](QPoint pointer) {
        return waitUntil([&] { return screen.pixel(pointer + QPoint(35, 25)) != rootColour; }, 10s);
    };
    auto overlay = start({ QStringLiteral("overlay"), folder.filePath(QStringLiteral("preferences.json")),
                           QStringLiteral("counting") });
    ASSERT_TRUE(waitForWindows(2));
    const auto requestsWhileResting = [&] {
        // The companion stops looking half a second after the pointer stopped.
        QTest::qWait(1000);
        overlay->process().write("requests\n");
        overlay->readLine(5s);
        QTest::qWait(2000);
        overlay->process().write("requests\n");
        return overlay->readLine(5s);
    };

    server.run(QStringLiteral("xdotool"), { QStringLiteral("mousemove"), QStringLiteral("200"), QStringLiteral("200") });
    ASSERT_TRUE(followed({ 200, 200 })) << "the companion did not follow a warp";
    EXPECT_EQ(requestsWhileResting(), QByteArray("requests 0"));

    server.run(QStringLiteral("xdotool"), { QStringLiteral("mousemove_relative"), QStringLiteral("300"), QStringLiteral("150") });
    EXPECT_TRUE(followed({ 500, 350 })) << "the companion did not follow the pointer's motion";
    EXPECT_EQ(requestsWhileResting(), QByteArray("requests 0"));

    server.run(QStringLiteral("xdotool"), { QStringLiteral("mousemove"), QStringLiteral("1000"), QStringLiteral("300") });
    EXPECT_TRUE(followed({ 1000, 300 })) << "the companion did not follow a warp onto the other screen";
}

// The window is cut along an outline's line: what it outlines shows through
// rather than black.
TEST_F(OverlayWindowsDesktopTest, WithoutACompositingManagerWhatAnOutlineMarksShowsThrough)
{
    constexpr quint32 rootColour = 0x3366CC;
    XServer& server = desktop->server();
    server.run(QStringLiteral("xsetroot"), { QStringLiteral("-solid"), QStringLiteral("#3366cc") });
    const XScreenReader screen(server);
    // The companion waits on the other screen.
    server.run(QStringLiteral("xdotool"), { QStringLiteral("mousemove"), QStringLiteral("1200"), QStringLiteral("300") });
    // The box round 250,150 300 x 250 is traced a little outside it.
    auto overlay = start({ QStringLiteral("overlay"), folder.filePath(QStringLiteral("preferences.json")),
                           QStringLiteral("outline") });
    ASSERT_TRUE(waitForWindows(2));
    const QList<QPoint> onTheLine { { 400, 150 }, { 400, 400 }, { 250, 275 }, { 550, 275 } };
    const auto drawn = [&](QPoint around) {
        for (int dx = -14; dx <= 14; dx += 2) {
            for (int dy = -14; dy <= 14; dy += 2) {
                if (screen.pixel(around + QPoint(dx, dy)) != rootColour)
                    return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(waitUntil([&] { return std::ranges::all_of(onTheLine, drawn); }, 15s))
        << "the outline is not drawn";
    for (const QPoint inside : { QPoint(400, 275), QPoint(320, 220), QPoint(480, 330) })
        EXPECT_EQ(screen.pixel(inside), rootColour) << inside.x() << "," << inside.y();
}

// Nothing keeps windows marked "above" above where no window manager runs:
// the overlay is raised again whenever another client maps a window.
TEST_F(OverlayWindowsDesktopTest, AWindowMappedLaterDoesNotCoverTheCompanionWithoutAWindowManager)
{
    XServer& server = desktop->server();
    server.run(QStringLiteral("xsetroot"), { QStringLiteral("-solid"), QStringLiteral("#3366cc") });
    const XScreenReader screen(server);
    auto overlay = start({ QStringLiteral("overlay"), folder.filePath(QStringLiteral("preferences.json")) });
    ASSERT_TRUE(waitForWindows(2));
    server.run(QStringLiteral("xdotool"), { QStringLiteral("mousemove"), QStringLiteral("300"), QStringLiteral("300") });
    const QPoint companion(335, 325);
    ASSERT_TRUE(waitUntil([&] { return screen.pixel(companion) != 0x3366CC; }, 10s));

    auto target = start({ QStringLiteral("target"), QStringLiteral("100"), QStringLiteral("100"),
        QStringLiteral("500"), QStringLiteral("400") });
    ASSERT_TRUE(waitUntil([&] { return screen.pixel(QPoint(110, 110)) == 0xFFFFFFu; }, 5s))
        << "the later window is not shown";
    EXPECT_TRUE(waitUntil([&] { return screen.pixel(companion) != 0xFFFFFFu; }, 5s))
        << "the later window covers the companion";
}

} // namespace
} // namespace velkin
