#include "Desktop/WindowStack.h"

#include "Desktop/X11WindowPlacement.h"

#include <QGuiApplication>
#include <QVariant>
#include <QWindow>

#include <algorithm>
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
    raiseOne(window);
    const std::optional<WindowLevel> level = levelOf(window);
    if (!level)
        return;
    for (const auto& [other, member] : members()) {
        if (other > *level)
            raiseOne(*member);
    }
}

void restack()
{
    if (!onX())
        return;
    for (const auto& [level, member] : members())
        raiseOne(*member);
}

} // namespace velkin::WindowStack
