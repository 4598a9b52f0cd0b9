#pragma once

#include "Desktop/X11Connection.h"

#include <QList>
#include <QPointF>
#include <QRectF>

#include <functional>
#include <memory>
#include <optional>

namespace velkin {

// The desktop's top-level windows as the window manager publishes them
// (_NET_CLIENT_LIST_STACKING, _NET_ACTIVE_WINDOW, _NET_WM_PID), with the
// plain X window tree and input focus where no window manager runs. The
// front application is the process of the active window.
class EwmhWindows {
public:
    struct Window {
        quint32 id = 0;
        qint32 pid = 0;
        // On screen, without the window manager's frame.
        QRectF frame;
        // On screen with the window manager's frame around it; the same as
        // `frame` where nothing frames it.
        QRectF outerFrame;
    };

    explicit EwmhWindows(std::shared_ptr<X11Connection> connection) : m_x(std::move(connection)) { }

    // The managed, mapped application windows, bottom to top.
    QList<Window> windows();
    QList<Window> windows(qint32 pid);
    // The process of the active window.
    std::optional<qint32> activePID();
    // Whether the active window (the input focus's where no window manager
    // runs) holds one of `windows` inside it, as a system tray holds the
    // status icons of other applications.
    bool activeWindowHolds(const QList<quint32>& windows);
    // Whether the pointer is on one of `windows` (or a window inside one).
    bool pointerIsOn(const QList<quint32>& windows);
    // The process whose window a click at the screen point would reach: the
    // topmost that takes the pointer there (its input shape holds the
    // point), passing over click-through windows and their cut-out parts.
    std::optional<qint32> pidAt(QPointF point);
    // Asks the window manager to activate the process's topmost window that
    // takes the keyboard, or raises and focuses it where none runs.
    void activate(qint32 pid);
    // Gives the keyboard to the application that would have it were the
    // process's windows closed: the owner of the topmost window of another
    // process that takes the keyboard.
    void activateNextAfter(qint32 pid);
    // Gives the keyboard to a window, asked as a pager asks (the user asked
    // for it, with keys the application may never have seen): the window
    // manager grants it without weighing it against the window that has it;
    // without one, the window gets it directly.
    void giveKeyboard(quint32 window);
    // Sets the input focus on a window that the window manager names the
    // active window while the focus lies outside it: a busy Xfwm4 can leave
    // the focus on a window of its own and count the keyboard as given,
    // ignoring every later request for it, a click's too. Whether it did.
    bool takeKeyboardNamedActive(quint32 window);
    // Sets the input focus on a window while it lies with no window: none,
    // or the pointer's window (PointerRoot) with the pointer on the root,
    // where keys reach nobody. Whether it did.
    bool takeKeyboardLeftToNoWindow(quint32 window);

private:
    std::optional<quint32> activeWindow();
    QList<quint32> clients();
    std::optional<qint32> pidOf(quint32 window);
    std::optional<QRectF> frameOf(quint32 window);
    bool isViewable(quint32 window);
    bool takesKeyboard(quint32 window);
    std::optional<Window> topmostTakingKeyboard(const std::function<bool(qint32 pid)>& ofProcess);
    void activateWindow(quint32 window);
    // The application's own window (ICCCM's WM_STATE says so) in or below a
    // top-level window; the window itself where there is none.
    quint32 clientOf(quint32 window);
    quint32 topLevelOf(quint32 window);

    std::shared_ptr<X11Connection> m_x;
};

} // namespace velkin
