#include "Home/Notch/NotchWindow.h"
#include "Home/Notch/NotchWindowManager.h"

#include "Core/Coordinates/CoordinateMapper.h"
#include "Core/HomeLayout/GeometryPrinters.h"
#include "Core/Notch/NotchPillCurve.h"
#include "TestSupport/TestProcess.h"
#include "TestSupport/TwoScreenDesktop.h"
#include "TestSupport/XScreenReader.h"
#include "TestSupport/XWindows.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

using namespace std::chrono_literals;

namespace velkin {
namespace {

// The notch's child program on a private desktop of two screens 800 x 600
// side by side. Expected frames are worked out from the geometry rules and
// turned into X's y-down space.
class NotchWindowsDesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        try {
            desktop = std::make_unique<TwoScreenDesktop>();
            host = std::make_unique<TestProcess>(
                QStringLiteral(NOTCH_DESKTOP_HOST), QStringList(), desktop->childEnvironment());
            ASSERT_EQ(host->readLine(20s), "ready") << host->errorOutput().toStdString();
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
    }

    void command(const QByteArray& line)
    {
        host->process().write(line + '\n');
        ASSERT_EQ(host->readLine(10s), "done") << host->errorOutput().toStdString();
    }

    // The notch windows that are shown, by X window id.
    QStringList notchWindows() const { return desktop->shownWindows(NotchWindow::title()); }

    // Whether the host logged `line` `times` times so far; its standard
    // error is collected as it comes.
    bool waitForLog(const QByteArray& line, qsizetype times = 1, std::chrono::milliseconds limit = 10s)
    {
        return waitUntil(
            [&] {
                host->process().waitForReadyRead(50);
                log += host->errorOutput();
                return log.count(line) >= times;
            },
            limit);
    }

    QString focusedWindow() const
    {
        return XWindows::focused(desktop->server());
    }

    bool waitForWindows(qsizetype count) const { return desktop->waitForShownWindows(NotchWindow::title(), count); }

    // The windows' frames in X's space, left to right.
    QList<QRectF> frames() const
    {
        QList<QRectF> frames;
        for (const QRect& frame : XWindows::shownFrames(desktop->server(), NotchWindow::title()))
            frames.append(QRectF(frame));
        return frames;
    }

    bool waitForFrames(const QList<QRectF>& expected) const
    {
        return waitUntil([&] { return frames() == expected; }, 10s);
    }

    // A 800 x 600 screen whose left edge is at x, as the notch sees it.
    static NotchDisplay screen(double x)
    {
        const QRectF frame(x, 0, 800, 600);
        return { .frame = frame, .visibleFrame = frame };
    }

    // Whole pixels, as X places windows.
    static QRectF inX(const QRectF& global)
    {
        return CoordinateMapper::desktopFromGlobal(global, QRectF(0, 0, 800, 600)).toRect();
    }

    static QRectF resting(double x) { return inX(NotchWindowManager::geometry(screen(x)).restingFrame()); }

    static QRectF home(double x)
    {
        const NotchDisplay display = screen(x);
        const NotchGeometry notch = NotchWindowManager::geometry(display);
        return inX(HomeGeometry(display.frame, display.visibleFrame, 0, notch.introBarFrame().width(), std::nullopt)
                       .windowFrame());
    }

    std::unique_ptr<TwoScreenDesktop> desktop;
    std::unique_ptr<TestProcess> host;
    QByteArray log;
};

TEST_F(NotchWindowsDesktopTest, EachScreenGetsANotchWindowAsScreensComeAndGo)
{
    ASSERT_TRUE(waitForWindows(2)) << notchWindows().size();
    EXPECT_TRUE(waitForFrames({ resting(0), resting(800) })) << ::testing::PrintToString(frames());

    desktop->plugInThirdScreen();
    EXPECT_TRUE(waitForWindows(3)) << notchWindows().size();
    EXPECT_TRUE(waitForFrames({ resting(0), resting(800), resting(1600) })) << ::testing::PrintToString(frames());

    desktop->unplugThirdScreen();
    EXPECT_TRUE(waitForWindows(2)) << notchWindows().size();

    EXPECT_TRUE(waitForLog("Notch windows: 3")) << log.toStdString();
    EXPECT_TRUE(waitForLog("Notch windows: 2", 2)) << log.toStdString();
}

TEST_F(NotchWindowsDesktopTest, TheWindowsStayAboveOnEveryWorkspaceAndHomeGrowsOutOfTheNotch)
{
    ASSERT_TRUE(waitForWindows(2));
    for (const QString& window : notchWindows()) {
        const QByteArray states = desktop->property(window, QStringLiteral("_NET_WM_STATE"));
        EXPECT_TRUE(states.contains("_NET_WM_STATE_ABOVE")) << states.toStdString();
        EXPECT_TRUE(states.contains("_NET_WM_STATE_STICKY")) << states.toStdString();
        // A window group of its own, not the application's: Xfwm4 keeps a
        // utility window of a group above every window of it that it raises,
        // and would lift home over the settings window.
        const QByteArray hints = desktop->property(window, QStringLiteral("WM_HINTS"));
        const QString leader = QRegularExpression(QStringLiteral("group leader: 0x([0-9a-f]+)"))
                                   .match(QString::fromLatin1(hints))
                                   .captured(1);
        EXPECT_EQ(leader.toULongLong(nullptr, 16), window.toULongLong()) << hints.toStdString();
    }

    command("expand 1");
    EXPECT_TRUE(waitForFrames({ resting(0), home(800) })) << ::testing::PrintToString(frames());
    command("collapse");
    EXPECT_TRUE(waitForFrames({ resting(0), resting(800) })) << ::testing::PrintToString(frames());

    // Xvfb has no tray: the item says so and the windows work on.
    EXPECT_TRUE(waitForLog("The desktop has no tray")) << log.toStdString();
    EXPECT_FALSE(log.contains("Binding loop")) << log.toStdString();
}

// On a bare X server nothing composites: the resting notch shows its capsule
// alone, not the black box of its whole rectangle, which it keeps clear.
TEST_F(NotchWindowsDesktopTest, WithoutACompositingManagerTheRestingNotchShowsOnlyItsCapsule)
{
    constexpr quint32 rootColour = 0x3366CC;
    desktop->server().run(QStringLiteral("xsetroot"), { QStringLiteral("-solid"), QStringLiteral("#3366cc") });
    ASSERT_TRUE(waitForWindows(2));
    ASSERT_TRUE(waitForFrames({ resting(0), resting(800) })) << ::testing::PrintToString(frames());
    const XScreenReader screen(desktop->server());
    const QRect frame = resting(0).toRect();
    const QSizeF size = NotchPillCurve::restingCapsule;
    // The capsule hangs 4 points under the top of the notch, centred.
    const QRectF capsule(frame.center().x() + 0.5 - size.width() / 2, frame.top() + 4, size.width(), size.height());
    // Pixels unlike the desktop, inside the capsule's box and outside it.
    const auto shown = [&] {
        const QByteArray pixels = screen.pixels(frame);
        const auto* rgb = reinterpret_cast<const quint32*>(pixels.constData());
        std::pair<int, int> counts;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                if ((rgb[y * frame.width() + x] & 0xFFFFFF) == rootColour)
                    continue;
                const bool inCapsule = capsule.adjusted(-1, -1, 1, 1).contains(QPointF(frame.left() + x + 0.5, frame.top() + y + 0.5));
                ++(inCapsule ? counts.first : counts.second);
            }
        }
        return counts;
    };
    std::pair<int, int> counts;
    EXPECT_TRUE(waitUntil([&] { return (counts = shown()).second == 0 && counts.first > 0; }, 10s))
        << counts.second << " pixels of the " << frame.width() << " x " << frame.height()
        << " notch show outside its capsule, " << counts.first << " in it";
}

// A screenshot hides our windows, the open home's with them, for longer than
// Qt waits for the keyboard to come back to a window that lost it: home keeps
// the keyboard and stays open. The keyboard going elsewhere still closes it.
TEST_F(NotchWindowsDesktopTest, HomeStaysOpenThroughAScreenshotAndClosesWhenTheKeyboardGoesElsewhere)
{
    ASSERT_TRUE(waitForWindows(2));
    command("expand 1");
    ASSERT_TRUE(waitForFrames({ resting(0), home(800) })) << ::testing::PrintToString(frames());
    const auto homeHasKeyboard = [&] { return notchWindows().contains(focusedWindow()); };
    ASSERT_TRUE(waitUntil(homeHasKeyboard, 10s)) << focusedWindow().toStdString();

    command("hide 600");
    EXPECT_TRUE(waitUntil(homeHasKeyboard, 10s)) << focusedWindow().toStdString();
    EXPECT_FALSE(waitForLog("Home closed", 1, 1500ms)) << log.toStdString();
    EXPECT_EQ(frames(), QList<QRectF>({ resting(0), home(800) }));

    const QByteArray root
        = desktop->server().run(QStringLiteral("xwininfo"), { QStringLiteral("-root"), QStringLiteral("-int") });
    const QString rootID
        = QRegularExpression(QStringLiteral("Window id: (\\d+)")).match(QString::fromLatin1(root)).captured(1);
    ASSERT_FALSE(rootID.isEmpty()) << root.toStdString();
    // The keyboard goes to the desktop with the pointer away from our
    // windows: a loss of the keyboard with the pointer on one of ours is
    // the user turning to us (a click on our status icon, held by a tray).
    desktop->server().run(
        QStringLiteral("xdotool"), { QStringLiteral("mousemove"), QStringLiteral("100"), QStringLiteral("400") });
    desktop->server().run(QStringLiteral("xdotool"), { QStringLiteral("windowfocus"), rootID });
    EXPECT_TRUE(waitForLog("Home closed")) << log.toStdString();
    EXPECT_TRUE(waitForFrames({ resting(0), resting(800) })) << ::testing::PrintToString(frames());
}

} // namespace
} // namespace velkin
