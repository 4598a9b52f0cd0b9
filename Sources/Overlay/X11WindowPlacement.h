#pragma once

class QWindow;

// Keeps a window above the others and on every workspace on an X11 desktop,
// through the window manager's EWMH properties. Elsewhere (no X server, the
// offscreen platform) it does nothing. Call it after the native window
// exists and before it is shown: window managers read these when a window
// is mapped.
namespace velkin::X11WindowPlacement {

void keepAboveOnEveryWorkspace(QWindow& window);

} // namespace velkin::X11WindowPlacement
