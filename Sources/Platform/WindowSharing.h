#pragma once

#include <QString>

namespace velkin {

// Keeps the choice whether screen sharing and recording tools may capture
// the application's windows. X11 offers no way to keep one application's
// windows out of another's capture, so on this desktop the choice is kept
// and reported but changes nothing on screen: every window stays capturable.
class WindowSharing {
public:
    explicit WindowSharing(bool isShared);

    // Why this desktop cannot keep the windows out of recordings, as the
    // settings tell the user.
    static QString unavailableReason();

    // Says once, in the log, when the choice cannot be honoured here.
    void install();

    void set(bool isShared);
    bool isShared() const { return m_isShared; }

private:
    void report() const;

    bool m_isShared;
    bool m_installed = false;
};

} // namespace velkin
