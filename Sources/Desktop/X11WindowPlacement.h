#pragma once

#include <QtGlobal>

class QWindow;

// Where our own windows sit on an X11 desktop, over the application's
// connection. Elsewhere (no X server, the offscreen platform) nothing
// happens.
namespace velkin::X11WindowPlacement {

// Keeps the window above the others and on every workspace, out of task
// lists and pagers, through the window manager's EWMH properties. Call it
// after the native window exists and before it is shown: window managers
// read these when a window is mapped.
void keepAboveOnEveryWorkspace(QWindow& window);

// Stacking through the X server's own order, for windows that bypass the
// window manager (which therefore neither raises nor lowers them), and
// among our own on-top windows.
// Above every other window.
void raise(quint32 window);
// Directly below the top-level window that holds `sibling` (the window
// manager's frame around it, when it has one). A sibling that no longer
// exists leaves the order unchanged.
void placeBelow(quint32 window, quint32 sibling);

} // namespace velkin::X11WindowPlacement
