#pragma once

namespace velkin {

// Keeps the application's own windows (the overlay, the notch, the home
// window) out of screenshots: X11 has no way to leave one program's windows
// out of a picture of the screen, so they are hidden while one of these
// lives and shown again, with the focus given back, when the last one goes.
// Overlapping captures share the hiding. Main thread only.
class OwnWindowsHidden {
public:
    OwnWindowsHidden();
    ~OwnWindowsHidden();
    OwnWindowsHidden(const OwnWindowsHidden&) = delete;
    OwnWindowsHidden& operator=(const OwnWindowsHidden&) = delete;

    // Whether any window is hidden now, so that the screen needs a moment
    // to show what was beneath it.
    bool hidesAny() const;
};

} // namespace velkin
