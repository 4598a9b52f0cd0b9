#include "Desktop/EwmhWindows.h"

#include "Desktop/X11Connection.h"
#include "TestSupport/TestProcess.h"
#include "TestSupport/WindowManager.h"
#include "TestSupport/X11TestProgram.h"
#include "TestSupport/XWindows.h"
#include "UnderWindowManagerTest.h"

#include <QCoreApplication>
#include <QRasterWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <xcb/shape.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace velkin {
namespace {

using namespace std::chrono_literals;

class EwmhWindowsUnderWindowManagerTest : public UnderWindowManagerTest {
protected:
    static const XServer& server() { return *X11TestProgram::server(); }

    // Another program with a window shown; its window's id, as xdotool gives
    // it, or empty when none showed in time.
    static QString shownWindowOf(const TestProcess& program)
    {
        QString window;
        waitUntil([&] {
            try {
                window = QString::fromLatin1(server().run(QStringLiteral("xdotool"),
                    { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                        QString::number(program.pid()) })).section(u'\n', 0, 0);
            } catch (const TestEnvironmentError&) {
                // xdotool fails when it finds nothing.
            }
            return !window.isEmpty();
        }, 20s);
        return window;
    }

    static std::unique_ptr<TestProcess> question(const QString& title)
    {
        QProcessEnvironment environment = server().environment();
        environment.insert(QStringLiteral("GTK_CSD"), QStringLiteral("0"));
        return std::make_unique<TestProcess>(QStringLiteral("zenity"),
            QStringList { QStringLiteral("--question"), QStringLiteral("--title=") + title, QStringLiteral("--text=Proceed?") },
            environment);
    }

    // Our window takes the keyboard and gives it up: the window manager's
    // next choice is `target`.
    static void expectKeyboardHandedOnTo(const QString& target)
    {
        QRasterWindow own;
        own.setGeometry(100, 100, 200, 100);
        own.show();
        own.requestActivate();
        ASSERT_TRUE(waitUntil([&] { return own.isActive(); }, 10s)) << "our window did not get the keyboard";
        EwmhWindows(X11Connection::ofApplication()).activateNextAfter(qint32(QCoreApplication::applicationPid()));
        EXPECT_TRUE(waitUntil([&] { return XWindows::focused(server()) == target; }, 5s))
            << "the keyboard is on " << XWindows::focused(server()).toStdString() << ", not on "
            << target.toStdString();
    }
};

// Whether the window manager stacks `upper` above `lower`, by their client
// windows' ids.
bool isStackedAbove(quint32 upper, quint32 lower)
{
    const QList<EwmhWindows::Window> stacked = EwmhWindows(X11Connection::ofApplication()).windows();
    const auto at = [&](quint32 id) {
        return std::find_if(stacked.begin(), stacked.end(), [id](const auto& window) { return window.id == id; });
    };
    return at(upper) != stacked.end() && at(lower) != stacked.end() && at(upper) > at(lower);
}

// When our window gives up the keyboard, it goes to the other program's
// window that the window manager would focus: not to a panel stacked above
// every window, nor to a minimised window or one on another workspace, even
// when they lie above it.
TEST_P(EwmhWindowsUnderWindowManagerTest, TheKeyboardGoesToTheTopmostWindowThatTakesIt)
{
    const auto xdotool = [](const QStringList& arguments) { server().run(QStringLiteral("xdotool"), arguments); };
    // The window manager carries a request out a moment later, and the
    // keyboard's next window is chosen by what the window's properties say.
    const auto settled = [](const QString& window, const QString& property, const QByteArray& value) {
        EXPECT_TRUE(waitUntil(
            [&] { return XWindows::properties(server(), window, { property }).contains(value); }, 5s))
            << property.toStdString() << " never held " << value.toStdString();
    };
    struct Case {
        const char* name;
        std::function<std::unique_ptr<TestProcess>()> start;
        std::function<void(const QString& window)> then;
    };
    const QList<Case> cases {
        { "a panel",
            [] {
                return std::make_unique<TestProcess>(QStringLiteral("trayer"),
                    QStringList { QStringLiteral("--edge"), QStringLiteral("top") }, server().environment());
            },
            {} },
        { "a minimised window", [] { return question(QStringLiteral("Minimised")); },
            [&](const QString& window) {
                xdotool({ QStringLiteral("windowminimize"), window });
                settled(window, QStringLiteral("_NET_WM_STATE"), "_NET_WM_STATE_HIDDEN");
            } },
        { "a window on another workspace", [] { return question(QStringLiteral("Elsewhere")); },
            [&](const QString& window) {
                xdotool({ QStringLiteral("set_desktop_for_window"), window, QStringLiteral("1") });
                settled(window, QStringLiteral("_NET_WM_DESKTOP"), "= 1");
            } },
    };

    std::unique_ptr<TestProcess> next;
    try {
        next = question(QStringLiteral("Next in line"));
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << error.what();
    }
    const QString target = shownWindowOf(*next);
    ASSERT_FALSE(target.isEmpty()) << "the other program showed no window";

    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::unique_ptr<TestProcess> above;
        try {
            above = testCase.start();
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
        const QString window = shownWindowOf(*above);
        ASSERT_FALSE(window.isEmpty()) << "it showed no window";
        if (testCase.then)
            testCase.then(window);
        ASSERT_TRUE(waitUntil([&] { return isStackedAbove(window.toUInt(), target.toUInt()); }, 5s))
            << "it does not lie above the other program's window";
        ASSERT_NO_FATAL_FAILURE(expectKeyboardHandedOnTo(target));
    }
}

class EwmhWindowsUnderAPlainWindowManagerTest : public EwmhWindowsUnderWindowManagerTest { };

// A window manager that knows no EWMH (twm) lists no windows, only its
// frames: the keyboard goes to the other program's own window inside its
// frame, since the frame would pass it on only to a window under the pointer.
TEST_P(EwmhWindowsUnderAPlainWindowManagerTest, TheKeyboardGoesToTheOtherProgramsOwnWindowInItsFrame)
{
    server().run(QStringLiteral("xdotool"), { QStringLiteral("mousemove"), QStringLiteral("790"), QStringLiteral("590") });
    std::unique_ptr<TestProcess> next;
    try {
        next = question(QStringLiteral("Next in line"));
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << error.what();
    }
    const QString target = shownWindowOf(*next);
    ASSERT_FALSE(target.isEmpty()) << "the other program showed no window";
    expectKeyboardHandedOnTo(target);
}

class EwmhWindowsClickTest : public EwmhWindowsUnderWindowManagerTest { };

// A click reaches the topmost window that takes the pointer where it lands:
// a window above another program's passes the click down where its input
// shape leaves the point out (all of a click-through window, the cut-out
// part of a shaped one) and covers the program where it takes input, both as
// a window that bypasses the window manager and as one that the manager
// frames, whose frame carries the client's shape.
TEST_P(EwmhWindowsClickTest, APointBelongsToTheTopmostWindowThatTakesThePointerThere)
{
    std::unique_ptr<TestProcess> other;
    try {
        other = question(QStringLiteral("Below"));
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << error.what();
    }
    const QString otherWindow = shownWindowOf(*other);
    ASSERT_FALSE(otherWindow.isEmpty()) << "the other program showed no window";
    EwmhWindows windows(X11Connection::ofApplication());
    const qint32 otherPid = qint32(other->pid());
    const qint32 ownPid = qint32(QCoreApplication::applicationPid());
    QRect below;
    ASSERT_TRUE(waitUntil([&] {
        const QList<EwmhWindows::Window> shown = windows.windows(otherPid);
        below = shown.isEmpty() ? QRect() : shown.first().outerFrame.toRect();
        return below.isValid() && windows.pidAt(below.center()) == otherPid;
    }, 10s)) << "the other program's window does not take the pointer at its centre";
    // Our window lies over the other program's with a margin round it;
    // where it is cut, it keeps its left third.
    const QRect over = below.adjusted(-20, -20, 20, 20);
    const QRect leftThird(0, 0, over.width() / 3, over.height());
    const QPoint centre = below.center();
    const QPoint nearLeft(below.left() + 10, below.center().y());
    ASSERT_LT(nearLeft.x() - over.left(), leftThird.width());
    const Qt::WindowFlags bypassing = Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    const Qt::WindowFlags managed = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    const struct {
        const char* name;
        Qt::WindowFlags flags;
        std::optional<QRect> input;
        QPoint at;
        qint32 owner;
        // Our windows are cut by their bounding shape where no compositor
        // draws them (QWindow::setMask), which the server applies to the
        // pointer as it does an input shape.
        xcb_shape_sk_t cutBy = XCB_SHAPE_SK_INPUT;
    } cases[] = {
        { "a click-through window", bypassing | Qt::WindowTransparentForInput, std::nullopt, centre, otherPid },
        { "a window that takes clicks", bypassing, std::nullopt, centre, ownPid },
        { "a window cut to its left third, beside the cut", bypassing, leftThird, centre, otherPid },
        { "a window cut to its left third, in it", bypassing, leftThird, nearLeft, ownPid },
        { "a window drawn in its left third, beside it", bypassing, leftThird, centre, otherPid, XCB_SHAPE_SK_BOUNDING },
        { "a window drawn in its left third, in it", bypassing, leftThird, nearLeft, ownPid, XCB_SHAPE_SK_BOUNDING },
        // The window manager's frame takes the clicks that its client lets
        // through, which is why our click-through windows bypass it.
        { "a framed click-through window", managed | Qt::WindowTransparentForInput, std::nullopt, centre, ownPid },
        { "a framed window that takes clicks", managed, std::nullopt, centre, ownPid },
        { "a framed window cut to its left third, beside the cut", managed, leftThird, centre, otherPid },
        { "a framed window cut to its left third, in it", managed, leftThird, nearLeft, ownPid },
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        QRasterWindow own;
        own.setFlags(example.flags);
        own.setGeometry(over);
        own.show();
        ASSERT_TRUE(waitUntil([&] { return own.isExposed(); }, 10s)) << "our window did not show";
        // A window that bypasses the window manager is on top once shown; a
        // framed one once the window manager has stacked it.
        if (!example.flags.testFlag(Qt::X11BypassWindowManagerHint)) {
            ASSERT_TRUE(waitUntil([&] { return isStackedAbove(quint32(own.winId()), otherWindow.toUInt()); }, 5s))
                << "our window is not stacked above the other program's";
        }
        if (example.input) {
            const xcb_rectangle_t kept { qint16(example.input->x()), qint16(example.input->y()),
                quint16(example.input->width()), quint16(example.input->height()) };
            xcb_connection_t* connection = X11Connection::ofApplication()->get();
            xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, example.cutBy, XCB_CLIP_ORDERING_UNSORTED,
                xcb_window_t(own.winId()), 0, 0, 1, &kept);
            xcb_flush(connection);
        }
        // The window manager shapes its frame a moment after the mapping.
        std::optional<qint32> owner;
        EXPECT_TRUE(waitUntil([&] { return (owner = windows.pidAt(example.at)) == example.owner; }, 5s))
            << "the point is " << (owner == ownPid ? "ours" : owner == otherPid ? "the other program's" : "nobody's");
    }
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, EwmhWindowsClickTest,
    testing::Values(WindowManagerKind::Openbox, WindowManagerKind::Xfwm4Composited),
    windowManagerName);
INSTANTIATE_TEST_SUITE_P(WindowManagers, EwmhWindowsUnderWindowManagerTest,
    testing::Values(WindowManagerKind::Openbox, WindowManagerKind::Xfwm4Composited),
    windowManagerName);
INSTANTIATE_TEST_SUITE_P(WindowManagers, EwmhWindowsUnderAPlainWindowManagerTest, testing::Values(WindowManagerKind::Twm),
    windowManagerName);

} // namespace
} // namespace velkin
