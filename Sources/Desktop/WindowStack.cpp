#include "Desktop/WindowStack.h"

#include "Desktop/X11WindowPlacement.h"

#include <QGuiApplication>
#include <QTimer>
#include <QVariant>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace velkin::WindowStack {

namespace {

// Kept on the window itself, so that it goes with the window.
constexpr char levelProperty[] = "velkinWindowLevel";

using Member = std::pair<WindowLevel, QWindow*>;

// The shown windows of the stack, lowest level first; within one level in
// the application's order.
std::vector<Member> members()
{
    std::vector<Member> stack;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!window->isVisible() || !window->handle())
            continue;
        if (const std::optional<WindowLevel> level = levelOf(*window))
            stack.emplace_back(*level, window);
    }
    std::ranges::stable_sort(stack, {}, &Member::first);
    return stack;
}

bool onX()
{
    return QGuiApplication::platformName() == u"xcb";
}

void raiseOne(QWindow& window)
{
    X11WindowPlacement::raise(quint32(window.winId()));
}

// Where a window that bypasses the window manager goes: directly below the
// lowest of the managed windows of higher levels, since no window manager
// raises a frame above a window it does not manage (which of them is lowest
// is the window manager's order); on top where there is none.
std::vector<quint32> bypassingCeilings(const std::vector<Member>& stack, std::size_t index)
{
    std::vector<quint32> ceilings;
    for (std::size_t above = index + 1; above < stack.size(); ++above) {
        if (stack[above].first > stack[index].first && !X11WindowPlacement::bypassesWindowManager(*stack[above].second))
            ceilings.push_back(quint32(stack[above].second->winId()));
    }
    return ceilings;
}

enum class Managed { Raised, LeftAlone };

// When the order is looked at again after asking the window manager to
// raise frames.
constexpr std::chrono::milliseconds settleChecks[] { std::chrono::milliseconds(150), std::chrono::milliseconds(600) };

// Managed windows first, lowest first (the window manager restacks their
// frames within its own layers), then the ones that bypass it, lowest first,
// each on top or below its ceiling.
void arrange(const std::vector<Member>& stack, Managed managed)
{
    bool askedWindowManager = false;
    for (const auto& [level, member] : stack) {
        if (managed == Managed::Raised && !X11WindowPlacement::bypassesWindowManager(*member)) {
            raiseOne(*member);
            askedWindowManager = true;
        }
    }
    // A window manager raises the frames when it gets to the requests, and
    // may then move them past the windows placed below them here: those are
    // placed again once it has.
    if (askedWindowManager) {
        for (const auto delay : settleChecks)
            QTimer::singleShot(delay, qApp, [] {
                if (!isInOrder())
                    restackBypassing();
            });
    }
    for (std::size_t index = 0; index < stack.size(); ++index) {
        QWindow& member = *stack[index].second;
        if (!X11WindowPlacement::bypassesWindowManager(member))
            continue;
        if (const std::vector<quint32> ceilings = bypassingCeilings(stack, index); !ceilings.empty())
            X11WindowPlacement::placeBelowLowest(quint32(member.winId()), ceilings);
        else
            raiseOne(member);
    }
}

} // namespace

void setLevel(QWindow& window, std::optional<WindowLevel> level)
{
    window.setProperty(levelProperty, level ? QVariant(int(*level)) : QVariant());
}

std::optional<WindowLevel> levelOf(const QWindow& window)
{
    const QVariant own = window.property(levelProperty);
    if (own.isValid())
        return WindowLevel(own.toInt());
    if (!window.flags().testFlag(Qt::WindowStaysOnTopHint))
        return std::nullopt;
    return window.flags().testFlag(Qt::WindowTransparentForInput) ? WindowLevel::ClickThrough : WindowLevel::OnTop;
}

void raise(QWindow& window)
{
    if (!onX()) {
        window.raise();
        return;
    }
    if (!window.handle())
        return;
    const std::optional<WindowLevel> level = levelOf(window);
    if (!level || !window.isVisible()) {
        raiseOne(window);
        return;
    }
    // The window goes last within its level, in front of its peers.
    std::vector<Member> stack = members();
    const auto own = std::ranges::find(stack, &window, &Member::second);
    if (own != stack.end()) {
        const auto end = std::ranges::find_if(stack, [&](const Member& member) { return member.first > *level; });
        std::rotate(own, own + 1, end);
    }
    arrange(stack, Managed::Raised);
}

void restack()
{
    if (onX())
        arrange(members(), Managed::Raised);
}

void restackBypassing()
{
    if (onX())
        arrange(members(), Managed::LeftAlone);
}

bool isInOrder()
{
    if (!onX())
        return true;
    const std::vector<Member> stack = members();
    std::vector<X11WindowPlacement::StackEntry> entries;
    for (std::size_t index = 0; index < stack.size(); ++index) {
        entries.push_back({ quint32(stack[index].second->winId()),
            X11WindowPlacement::bypassesWindowManager(*stack[index].second), bypassingCeilings(stack, index) });
    }
    return X11WindowPlacement::holdsOrder(entries);
}

} // namespace velkin::WindowStack
