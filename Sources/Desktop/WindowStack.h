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
// one level in the application's order of windows.
void restack();

} // namespace WindowStack

} // namespace velkin
