#pragma once

#include "Core/Permissions/SettingsWindow.h"

#include <QtGlobal>

#include <optional>

namespace velkin {

// Finds the main window of the desktop's settings application (GNOME
// Settings or KDE System Settings) among the windows on screen, in top-left
// coordinates. Nothing without an X server or such a window.
class SettingsWindowWatcher {
public:
    static std::optional<SettingsWindow> current();
    // Whether the process is the desktop's settings application, by the
    // program it runs.
    static bool isSettingsProcess(qint32 pid);
};

} // namespace velkin
