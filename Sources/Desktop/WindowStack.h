#pragma once

#include <optional>

class QWindow;

namespace velkin {

// How far in front one of our windows stands, lowest first. A window of a
// higher level stays in front of one of a lower level, whichever was shown
// or raised last: the card of the intro above the dim, the permission panel
// and the intro's flight above the notch.
enum class WindowLevel {
    // The dim in front of everything else.
    Scrim,
    IntroCard,
    // An on-top window given no level of its own: the notch, the agent dock.
    OnTop,
    // The permission panel and the intro's flight.
    SetUpPanel,
    // An on-top window given no level that lets every click through: the
    // overlay's companion.
    ClickThrough,
};

// Our own ordered stack of windows over the X server's one order, which
// knows only "above" and "the last raised in front". The stack holds every
// shown window with a level, and every shown on-top window
// (Qt::WindowStaysOnTopHint), at its default level. Where the application
// does not run on X nothing is stacked.
namespace WindowStack {

// Gives the window its level, or takes it out of the stack (then only its
// flags decide, and a window that is not on top is stacked by other means).
void setLevel(QWindow& window, std::optional<WindowLevel> level);
// The window's level: its own, else the default of an on-top window; none
// for a window that is in no level.
std::optional<WindowLevel> levelOf(const QWindow& window);

// The window in front of every window of its level and below, with those of
// the higher levels in front of it again. A window in no level is only raised.
void raise(QWindow& window);
// Every window of the stack in the order of its level, lowest first; within
// one level in the application's order of windows. Under a window manager a
// managed window is restacked through it, within its layer, and a window
// that bypasses it goes directly below the lowest managed window of a
// higher level (the scrim below the intro card's frame), else on top.
void restack();
// The same for the windows that bypass the window manager only, leaving the
// managed ones where the window manager put them: a window manager restacks
// its frames whenever asked to raise one, which would move the windows just
// placed below them again.
void restackBypassing();
// Whether the X server's order still holds what `restack` arranged for the
// windows that bypass the window manager (those it stacks alone): each below
// its managed ceiling and above the lower levels, the top ones above every
// other shown window. The managed windows' own order is the window
// manager's to keep.
bool isInOrder();

} // namespace WindowStack

} // namespace velkin
