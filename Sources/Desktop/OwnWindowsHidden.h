#pragma once

#include <QMetaObject>

#include <chrono>
#include <functional>

class QObject;

namespace velkin {

// Keeps the application's own windows (the overlay, the notch, the home
// window) out of screenshots: X11 has no way to leave one program's windows
// out of a picture of the screen, so they are hidden while one of these
// lives and shown again, with the focus given back, when the last one goes.
// Overlapping captures share the hiding. Main thread only.
//
// Hiding the window that has the keyboard takes the keyboard from the
// application, which is then no longer active. That is the application's own
// doing, not another application's: the windows count as away from their
// hiding until the window that had the keyboard has it again, or, should it
// not come back, `keyboardReturnLimit` after they were shown.
class OwnWindowsHidden {
public:
    static constexpr std::chrono::milliseconds keyboardReturnLimit { 1000 };

    OwnWindowsHidden();
    ~OwnWindowsHidden();
    OwnWindowsHidden(const OwnWindowsHidden&) = delete;
    OwnWindowsHidden& operator=(const OwnWindowsHidden&) = delete;

    // Whether any window is hidden now, so that the screen needs a moment
    // to show what was beneath it.
    bool hidesAny() const;

    static bool areAway();
    // Calls `back` each time the windows stop being away, while `context`
    // lives.
    static QMetaObject::Connection whenBack(const QObject* context, std::function<void()> back);
};

} // namespace velkin
