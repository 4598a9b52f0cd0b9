#pragma once

#include "Core/Contracts/PermissionChecking.h"
#include "Core/Support/Sleeper.h"

#include <QDBusConnection>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

struct xcb_connection_t;

namespace velkin {

// The permission checks as they stand on Linux, where no privacy permission
// is asked for:
// - screen recording: the X server (directly, or XWayland) answers, since
//   capture and input go through X11. One connection is kept and a round trip
//   on it tells whether the server still answers; a broken one is replaced;
// - accessibility: the desktop's accessibility bus (AT-SPI) is switched on
//   for applications (its org.a11y.Status "IsEnabled" property, which the
//   desktop's toolkit-accessibility setting also sets), asked asynchronously
//   on the session bus within `busTimeout`; a bus that merely answers is not
//   enough, since applications then leave it alone;
// - microphone: nothing to grant. Linux asks nobody for the microphone, so
//   access is never refused nor undetermined; whether there is one to
//   record from (a sound server, and a capture source on it) is the
//   microphone's own business when it starts, which it says in the notch,
//   and never brings the permission set-up back.
class DesktopPermissions final : public PermissionChecking {
public:
    struct Dependencies {
        Sleeper& sleeper;
        QDBusConnection sessionBus;
    };
    struct Config {
        // The X display, as in DISPLAY; empty: none.
        QString display;
        // The longest wait for an answer on the session bus.
        std::chrono::milliseconds busTimeout { 1500 };
    };

    DesktopPermissions(Dependencies dependencies, Config config);
    ~DesktopPermissions() override;

    DesktopPermissions(const DesktopPermissions&) = delete;
    DesktopPermissions& operator=(const DesktopPermissions&) = delete;

    bool hasScreenRecording() override;
    QCoro::Task<bool> hasAccessibility() override;
    // The accessibility bus's word that IsEnabled changed, or its service
    // coming or going.
    std::unique_ptr<QObject> watchAccessibility(std::function<void()> changed) override;
    // Linux never asks the user, so access is always there: never
    // undetermined, nor denied.
    bool hasMicrophone() override;
    bool microphoneIsUndetermined() override;
    bool microphoneWasDenied() override;

    // There is nothing to ask for: these report what the checks see.
    bool requestScreenRecording() override;
    QCoro::Task<bool> requestMicrophone() override;
    // Switches the desktop's accessibility bus on for applications (the
    // org.a11y.Status "IsEnabled" property), the nearest thing Linux has to
    // granting access.
    QCoro::Task<void> requestAccessibility() override;

    // GNOME Settings or KDE System Settings, where installed.
    bool openScreenRecordingSettings() override;
    bool openAccessibilitySettings() override;
    bool openMicrophoneSettings() override;

private:
    struct XConnectionDeleter {
        void operator()(xcb_connection_t* connection) const;
    };

    Dependencies m_dependencies;
    Config m_config;
    std::unique_ptr<xcb_connection_t, XConnectionDeleter> m_x;
};

} // namespace velkin
