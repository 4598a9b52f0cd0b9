#pragma once

#include <QImage>
#include <QList>
#include <QMetaObject>
#include <QRect>
#include <QSet>

#include <functional>
#include <optional>

class QObject;

namespace velkin {

// One of the application's windows as the screen showed it when it was cut
// out, so that a screenshot can tell whether a compositing manager has drawn
// the screen without it since.
struct HiddenWindow {
    // Where it lay on the screen and drew anything, in X's root-window
    // pixels: the smallest rectangle on the screen that holds what it drew.
    QRect area;
    // The screen's pixels there just before the cut (RGB32).
    QImage shown;
    // The window's own pixels there (premultiplied ARGB32): transparent
    // where it draws nothing, outside its shape among them.
    QImage own;
    // The colours (RGB, no alpha) the screen showed right around it as it
    // was cut: most likely what lies beneath it too, so its pixels of those
    // colours cannot tell whether it is still shown.
    QSet<QRgb> around;
};

// Keeps the application's own windows (the overlay, the notch, the home
// window, the settings) out of screenshots: X11 has no way to leave one
// program's windows out of a picture of the screen, so while one of these
// lives every shown window is cut to nothing (an empty bounding shape, X's
// Shape extension, on the window or on the window manager's frame around
// it), and it gets its shape back when the last one goes. Overlapping
// captures share the hiding. Main thread only.
//
// The windows stay mapped, stacked and focused: nothing is asked of the
// window manager, so however slow it is to answer, the keyboard stays where
// it was and nothing has to come back; the X server and a compositing
// manager draw what lies beneath at once. Only a window manager whose
// keyboard follows the pointer moves it, as the pointer finds itself on
// another window; such a loss is the application's own doing, which
// `areHidden` and `whenShown` let whoever watches the keyboard tell.
class OwnWindowsHidden {
public:
    OwnWindowsHidden();
    ~OwnWindowsHidden();
    OwnWindowsHidden(const OwnWindowsHidden&) = delete;
    OwnWindowsHidden& operator=(const OwnWindowsHidden&) = delete;

    // Whether any window is hidden now, so that the screen needs a moment
    // to show what was beneath it.
    bool hidesAny() const;
    // The hidden windows as the screen showed them when they were cut: the
    // screen shows them until it is drawn again without them, which a
    // compositing manager may do late (a busy machine, a slow graphics card,
    // a stopped compositor), and without one the programs whose windows lay
    // beneath do as they draw what was covered (the X server leaves a
    // window without a background of its own as it was until then). Shared
    // by every holder, as the hiding is.
    const QList<HiddenWindow>& windows() const;
    // What the screen shows now in `area` (X's root-window pixels, RGB32);
    // nothing where it cannot be read. The pixels hold only until the next
    // look (they are not copied out of the memory the X server wrote them
    // into): copy what is kept.
    std::optional<QImage> screenNow(QRect area) const;
    // The size of the screen (X's root window) now, which RandR may change
    // at any moment; empty where it cannot be read.
    QSize screenSize() const;

    static bool areHidden();
    // Calls `shown` each time the windows are shown again, while `context`
    // lives.
    static QMetaObject::Connection whenShown(const QObject* context, std::function<void()> shown);
};

} // namespace velkin
