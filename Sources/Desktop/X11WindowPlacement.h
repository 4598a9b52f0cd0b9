#pragma once

#include <QRegion>
#include <QtGlobal>

#include <optional>
#include <vector>

class QWindow;

// Where our own windows sit on an X11 desktop, over the application's
// connection. Elsewhere (no X server, the offscreen platform) nothing
// happens.
namespace velkin::X11WindowPlacement {

// Keeps the window above the others (while it has
// Qt::WindowStaysOnTopHint) and on every workspace, out of task lists and
// pagers, through the window manager's EWMH properties. Call it after the
// native window exists and before it is first shown: window managers read
// these when a window is mapped, and drop them when it is hidden, so they
// are set again before each later showing too, and asked for again once it
// is mapped (a window shown right after hiding may be mapped before the
// window manager has dropped them).
void keepAboveOnEveryWorkspace(QWindow& window);
// Asks the window manager, for every shown window kept so, to keep it above
// on every workspace and out of task lists: one that took the screen over
// from another manages the windows as it finds them, which the other may
// have left on one workspace.
void keepShownWindowsAboveOnEveryWorkspace();

// Makes the window a group of its own (ICCCM's window group) rather than one
// of the application's group, which Qt gives every window. Xfwm4 takes a
// utility window of a group for a transient of the whole group and keeps it
// above whichever window of the group it raises: once such a window steps
// down from "above", each raise of another window of ours (the settings, as
// they are mapped or clicked) lifts it over that window again. Call it after
// the native window exists and before it is first shown.
void keepOutOfApplicationGroup(QWindow& window);

// Where the window takes the pointer (X's input shape): elsewhere clicks
// fall through to what lies below. Window managers that frame a window copy
// its input shape to the frame. An empty region takes no pointer at all.
// Regions here are in the window's own logical pixels, as Qt lays it out;
// the X server gets them in device pixels (DeviceRegion), at every scale.
void setInputShape(QWindow& window, const QRegion& region);
// Where the window shows at all (X's bounding shape), which the window
// manager's frame follows too; an empty region shows nothing, none the
// whole window.
void setBoundingShape(QWindow& window, const std::optional<QRegion>& region);

// Gives the window the keyboard as a pager asks for it
// (EwmhWindows::giveKeyboard), for a window the user turned to with keys or
// clicks that Qt never saw (our shortcut, the tray) or that comes up on a
// step of ours: Qt's own request carries the time of the last event Qt saw,
// which window managers refuse when the front window's is newer. Qt's
// request where no X server runs. Then settles it (settleKeyboard).
void giveKeyboard(QWindow& window);
// Looks again over the next two seconds whether a window asked to take the
// keyboard has it: where the window manager names it the active window but
// the X focus lies elsewhere (a busy Xfwm4 leaves it on a window of its own,
// counts the keyboard as given and ignores every later request for it, a
// click's too), the window takes the focus itself.
void settleKeyboard(QWindow& window);
// As settleKeyboard, and where the X focus lies with no window at all the
// window takes it too: for a window that comes up as the one before it goes
// from under the pointer, when twm hands the keyboard to the pointer's
// window, the desktop's root, where keys reach nobody.
void settleKeyboardLeftToNoWindow(QWindow& window);

// Whether the window bypasses the window manager (override-redirect): no
// frame, no focus from it, and stacked by us alone.
bool bypassesWindowManager(const QWindow& window);
// What a window that must show exactly where we put it (the notch and home)
// adds to its flags: in a Wayland session, bypassing the window manager.
// Compositors there manage X windows as their own, placing them themselves
// (sway centres them on the output it has in focus, in a frame), but show
// those that bypass them where they ask. Nothing under GNOME, whose mutter
// places our managed windows as asked and keeps them below our dialogs
// where we ask (it keeps windows that bypass it above all), nor under KDE
// Plasma, whose KWin places them as asked too and gives the keys it is
// handed only to the X windows it manages, nor in an X11 session, whose
// window managers do both and give ours the keyboard.
Qt::WindowFlags placedAsAsked();

// Stacking through the X server's own order, for windows that bypass the
// window manager (which therefore neither raises nor lowers them), and
// among our own on-top windows. A managed window's request goes to the
// window manager, which restacks the window's frame in its own layer.
// Above every other window.
void raise(quint32 window);
// Directly below the top-level window that holds `sibling` (the window
// manager's frame around it, when it has one). A sibling that no longer
// exists leaves the order unchanged.
void placeBelow(quint32 window, quint32 sibling);
// Directly below the lowest top level of those that hold `siblings`.
void placeBelowLowest(quint32 window, const std::vector<quint32>& siblings);

// One of our windows in an order asked of the X server, lowest first.
struct StackEntry {
    quint32 window = 0;
    bool bypasses = false;
    // The managed windows it must stay below; none to stay on top.
    std::vector<quint32> ceilings;
};
// Whether the X server's order holds the entries that bypass the window
// manager where `entries` puts them: above the lower ones that bypass it,
// below their ceilings' frames, and, without ceilings, above every other
// shown window but our own.
bool holdsOrder(const std::vector<StackEntry>& entries);

} // namespace velkin::X11WindowPlacement
