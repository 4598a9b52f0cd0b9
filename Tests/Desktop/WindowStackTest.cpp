#include "Desktop/WindowStack.h"

#include "Desktop/OnTopKeeper.h"
#include "Desktop/X11Connection.h"
#include "Desktop/X11WindowPlacement.h"
#include "Desktop/XcbReply.h"
#include "TestSupport/TestProcess.h"
#include "TestSupport/WindowManager.h"
#include "TestSupport/X11TestProgram.h"
#include "UnderWindowManagerTest.h"

#include <QCoreApplication>
#include <QRasterWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace velkin {
namespace {

// Shown windows of this program on the bare X server (no window manager, so
// they are the root's own children), bottom to top.
std::vector<quint32> stackingOrder(const std::vector<QWindow*>& windows)
{
    const auto x = X11Connection::ofApplication();
    xcb_flush(x->get());
    const auto tree = ownReply(xcb_query_tree_reply(x->get(), xcb_query_tree(x->get(), x->root()), nullptr));
    std::vector<quint32> order;
    if (!tree)
        return order;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        for (const QWindow* window : windows) {
            if (quint32(window->winId()) == children[i])
                order.push_back(children[i]);
        }
    }
    return order;
}

std::unique_ptr<QRasterWindow> shown(Qt::WindowFlags flags, std::optional<WindowLevel> level)
{
    auto window = std::make_unique<QRasterWindow>();
    window->setFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint | flags);
    window->setGeometry(100, 100, 200, 100);
    WindowStack::setLevel(*window, level);
    window->show();
    QCoreApplication::processEvents();
    return window;
}

quint32 id(const QWindow& window) { return quint32(window.winId()); }

// However they were shown, a window of a higher level ends in front of the
// lower ones; within a level the one raised last is in front; a window in
// no level is left where it is.
TEST(WindowStackTest, HigherLevelsStayInFrontOfTheWindowRaisedLast)
{
    const auto panel = shown(Qt::WindowStaysOnTopHint, WindowLevel::SetUpPanel);
    const auto overlay = shown(Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput, std::nullopt);
    const auto notch = shown(Qt::WindowStaysOnTopHint, std::nullopt);
    const auto scrim = shown(Qt::WindowTransparentForInput, WindowLevel::Scrim);
    const auto card = shown(Qt::WindowStaysOnTopHint, WindowLevel::IntroCard);
    const auto plain = shown({}, std::nullopt);
    const std::vector<QWindow*> all { panel.get(), overlay.get(), notch.get(), scrim.get(), card.get(), plain.get() };

    EXPECT_EQ(WindowStack::levelOf(*overlay), WindowLevel::ClickThrough);
    EXPECT_EQ(WindowStack::levelOf(*notch), WindowLevel::OnTop);
    EXPECT_EQ(WindowStack::levelOf(*plain), std::nullopt);

    // Raised last, the scrim stays behind the card, the notch, the panel and
    // the overlay; the plain window, shown after it, stays where it was.
    WindowStack::raise(*scrim);
    EXPECT_EQ(stackingOrder(all),
        (std::vector { id(*plain), id(*scrim), id(*card), id(*notch), id(*panel), id(*overlay) }));

    // Raised by other means, the card goes back to its level.
    card->raise();
    QCoreApplication::processEvents();
    ASSERT_EQ(stackingOrder(all).back(), id(*card));
    WindowStack::restack();
    EXPECT_EQ(stackingOrder(all),
        (std::vector { id(*plain), id(*scrim), id(*card), id(*notch), id(*panel), id(*overlay) }));

    // Out of the stack, the scrim is raised alone and stays in front.
    WindowStack::setLevel(*scrim, std::nullopt);
    EXPECT_EQ(WindowStack::levelOf(*scrim), std::nullopt);
    WindowStack::raise(*scrim);
    EXPECT_EQ(stackingOrder(all).back(), id(*scrim));
    // A restack raises only the stack over it: it is no longer ours to order.
    WindowStack::restack();
    EXPECT_EQ(stackingOrder(all),
        (std::vector { id(*plain), id(*scrim), id(*card), id(*notch), id(*panel), id(*overlay) }));
}

// Under a window manager: each window's top level (its frame where the
// manager made one), bottom to top.
std::vector<quint32> framesOrder(const std::vector<QWindow*>& windows)
{
    const auto x = X11Connection::ofApplication();
    const auto topLevel = [&](xcb_window_t window) {
        while (true) {
            const auto tree = ownReply(xcb_query_tree_reply(x->get(), xcb_query_tree(x->get(), window), nullptr));
            if (!tree || tree->parent == x->root() || tree->parent == XCB_NONE)
                return window;
            window = tree->parent;
        }
    };
    std::vector<std::pair<xcb_window_t, quint32>> tops;
    for (const QWindow* window : windows)
        tops.emplace_back(topLevel(xcb_window_t(window->winId())), quint32(window->winId()));
    const auto tree = ownReply(xcb_query_tree_reply(x->get(), xcb_query_tree(x->get(), x->root()), nullptr));
    std::vector<quint32> order;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        for (const auto& [top, own] : tops) {
            if (top == children[i])
                order.push_back(own);
        }
    }
    return order;
}

std::unique_ptr<QRasterWindow> managed(Qt::WindowFlags flags, std::optional<WindowLevel> level)
{
    auto window = std::make_unique<QRasterWindow>();
    window->setFlags(Qt::FramelessWindowHint | Qt::Tool | flags);
    window->setGeometry(100, 100, 200, 100);
    window->create();
    X11WindowPlacement::keepAboveOnEveryWorkspace(*window);
    WindowStack::setLevel(*window, level);
    window->show();
    return window;
}

QByteArray propertyOf(const QWindow& window, const QString& name)
{
    return X11TestProgram::server()->run(
        QStringLiteral("xprop"), { QStringLiteral("-id"), QString::number(window.winId()), name });
}

class WindowStackUnderWindowManagerTest : public UnderWindowManagerTest { };

// The managed card stays above the dimming that bypasses the window manager,
// the click-through overlay above everything, also after the window manager
// raised another window it activated.
TEST_P(WindowStackUnderWindowManagerTest, WindowsThatBypassItStayBelowTheCardAndTheOverlayOnTop)
{
    OnTopKeeper keeper;
    const auto scrim = shown(Qt::WindowTransparentForInput, WindowLevel::Scrim);
    const auto card = managed(Qt::WindowStaysOnTopHint, WindowLevel::IntroCard);
    const auto overlay = shown(Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput, std::nullopt);
    const std::vector<QWindow*> ours { scrim.get(), card.get(), overlay.get() };
    const std::vector expected { id(*scrim), id(*card), id(*overlay) };
    ASSERT_TRUE(waitUntil([&] { return card->handle() && card->isExposed(); }, std::chrono::seconds(10)));
    WindowStack::raise(*card);
    EXPECT_TRUE(waitUntil([&] { return framesOrder(ours) == expected; }, std::chrono::seconds(10)))
        << testing::PrintToString(framesOrder(ours));

    auto other = std::make_unique<QRasterWindow>();
    other->setGeometry(150, 120, 300, 200);
    other->show();
    other->requestActivate();
    const std::vector<QWindow*> all { scrim.get(), card.get(), overlay.get(), other.get() };
    EXPECT_TRUE(waitUntil([&] {
        const std::vector order = framesOrder(all);
        return order.size() == 4 && order.back() == id(*overlay);
    }, std::chrono::seconds(10))) << testing::PrintToString(framesOrder(all));
    EXPECT_TRUE(waitUntil([&] { return framesOrder(ours) == expected; }, std::chrono::seconds(10)))
        << testing::PrintToString(framesOrder(ours));
}

// A window manager drops a window's workspace and states when it is hidden;
// they come back with each showing, also one right after the hiding.
TEST_P(WindowStackUnderWindowManagerTest, AHiddenWindowIsShownAgainOnEveryWorkspaceAndOutOfTaskLists)
{
    const auto notch = managed(Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus, std::nullopt);
    for (int showing = 0; showing < 3; ++showing) {
        ASSERT_TRUE(waitUntil([&] { return notch->isExposed(); }, std::chrono::seconds(10)));
        QTest::qWait(300);
        const QByteArray states = propertyOf(*notch, QStringLiteral("_NET_WM_STATE"));
        for (const char* state : { "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER" })
            EXPECT_TRUE(states.contains(state)) << showing << " " << states.toStdString();
        EXPECT_TRUE(propertyOf(*notch, QStringLiteral("_NET_WM_DESKTOP")).contains("4294967295")) << showing;
        notch->hide();
        // Once shown again after a pause, once at once (as around a screen
        // capture), before the window manager has handled the hiding.
        if (showing == 0)
            QTest::qWait(300);
        notch->show();
    }
}

// A window manager replaced while our windows are shown (`--replace`, as a
// user switching desktops does) takes them over as they stand: the card
// above the dimming, the overlay on top, the notch above, on every
// workspace and out of task lists; and a second replacement the same again.
TEST_P(WindowStackUnderWindowManagerTest, AReplacingWindowManagerTakesTheWindowsOverAsTheyStand)
{
    OnTopKeeper keeper;
    const auto scrim = shown(Qt::WindowTransparentForInput, WindowLevel::Scrim);
    const auto card = managed(Qt::WindowStaysOnTopHint, WindowLevel::IntroCard);
    const auto notch = managed(Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus, std::nullopt);
    const auto overlay = shown(Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput, std::nullopt);
    const std::vector<QWindow*> ours { scrim.get(), card.get(), overlay.get() };
    const std::vector expected { id(*scrim), id(*card), id(*overlay) };
    ASSERT_TRUE(waitUntil([&] { return card->isExposed() && notch->isExposed(); }, std::chrono::seconds(10)));
    WindowStack::raise(*card);
    const WindowManagerKind other = GetParam() == WindowManagerKind::Openbox ? WindowManagerKind::Xfwm4Composited
                                                                              : WindowManagerKind::Openbox;
    for (const WindowManagerKind next : { other, GetParam() }) {
        SCOPED_TRACE(toString(next));
        try {
            manager->replace(next);
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
        EXPECT_TRUE(waitUntil([&] { return framesOrder(ours) == expected; }, std::chrono::seconds(10)))
            << testing::PrintToString(framesOrder(ours));
        QTest::qWait(300);
        const QByteArray states = propertyOf(*notch, QStringLiteral("_NET_WM_STATE"));
        for (const char* state : { "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER" })
            EXPECT_TRUE(states.contains(state)) << states.toStdString();
        EXPECT_TRUE(waitUntil([&] {
            return propertyOf(*notch, QStringLiteral("_NET_WM_DESKTOP")).contains("4294967295");
        }, std::chrono::seconds(5))) << propertyOf(*notch, QStringLiteral("_NET_WM_DESKTOP")).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, WindowStackUnderWindowManagerTest,
    testing::Values(WindowManagerKind::Openbox, WindowManagerKind::Xfwm4Composited),
    windowManagerName);

} // namespace
} // namespace velkin
