#pragma once

#include <QCoro/QCoroTask>

#include <QString>

// The three things the application needs of the desktop, checked as they
// stand on Linux, where no privacy permission is asked for:
// - screen recording: an X server is reachable (directly, or XWayland), since
//   capture and input go through X11;
// - accessibility: the desktop's accessibility bus (AT-SPI) answers on the
//   session bus;
// - microphone: a sound capture device exists and this user may open it.
// Nothing is stored; every check looks again.
namespace velkin::Permissions {

enum class MicrophoneAccess {
    // A capture device this user may open.
    Granted,
    // Capture devices exist, but this user may open none of them.
    Denied,
    // No capture device at all.
    Absent,
};

bool hasScreenRecording();
bool hasAccessibility();
bool hasMicrophone();
// Linux never asks the user, so access is never undetermined.
bool microphoneIsUndetermined();
bool microphoneWasDenied();
// Screen recording, accessibility and microphone, stopping at the first
// that is missing.
bool hasAll();

// There is nothing to ask for: these report what the checks see.
bool requestScreenRecording();
QCoro::Task<bool> requestMicrophone();
// Switches the desktop's accessibility bus on for applications (the
// org.a11y.Status "IsEnabled" property), the nearest thing Linux has to
// granting access; the answer is read later with hasAccessibility().
void requestAccessibility();

// Open the desktop's settings page for the permission when this desktop has
// one (GNOME Settings or KDE System Settings); false, with the reason logged,
// when there is none to open.
bool openScreenRecordingSettings();
bool openAccessibilitySettings();
bool openMicrophoneSettings();

// The checks behind the functions above, given what they look at.
bool xServerReachable(const QString& display);
MicrophoneAccess microphoneAccess(const QString& soundDeviceFolder);

} // namespace velkin::Permissions
