#pragma once

#include <QtGlobal>

#include <optional>

namespace velkin::X11FrontProcess {

// The process of the front application: the owner (_NET_WM_PID) of the
// window the window manager calls active (_NET_ACTIVE_WINDOW), or, where no
// window manager says, of the window that holds the keyboard focus.
// Nothing without an X server, a front window or a known owner.
std::optional<qint32> current();

} // namespace velkin::X11FrontProcess
