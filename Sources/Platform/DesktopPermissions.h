#pragma once

#include "Core/Contracts/PermissionChecking.h"
#include "Core/Support/Sleeper.h"

#include <QDBusConnection>
#include <QString>

#include <chrono>
#include <memory>

struct xcb_connection_t;

namespace velkin {

// The permission checks as they stand on Linux, where no privacy permission
// is asked for:
// - screen recording: the X server (directly, or XWayland) answers, since
//   capture and input go through X11. One connection is kept and a round trip
//   on it tells whether the server still answers; a broken one is replaced;
// - accessibility: the desktop's accessibility bus (AT-SPI) gives its address
//   on the session bus, asked asynchronously within `busTimeout`;
// - microphone: a sound capture device exists and this user may open it.
class DesktopPermissions final : public PermissionChecking {
public:
    struct Dependencies {
        Sleeper& sleeper;
        QDBusConnection sessionBus;
    };
    struct Config {
        // The X display, as in DISPLAY; empty: none.
        QString display;
        // Where ALSA's device nodes are.
        QString soundDevices = QStringLiteral("/dev/snd");
        // The longest wait for an answer on the session bus.
        std::chrono::milliseconds busTimeout { 1500 };
    };

    DesktopPermissions(Dependencies dependencies, Config config);
    ~DesktopPermissions() override;

    DesktopPermissions(const DesktopPermissions&) = delete;
    DesktopPermissions& operator=(const DesktopPermissions&) = delete;

    bool hasScreenRecording() override;
    QCoro::Task<bool> hasAccessibility() override;
    bool hasMicrophone() override;
    // Linux never asks the user, so access is never undetermined.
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
