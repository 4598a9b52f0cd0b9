#include "Desktop/WindowStack.h"

#include "Desktop/X11Connection.h"
#include "Desktop/XcbReply.h"

#include <QCoreApplication>
#include <QRasterWindow>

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

} // namespace
} // namespace velkin
