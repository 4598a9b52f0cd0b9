#pragma once

#include <QString>

#include <optional>

namespace velkin {

// How every program of ours with windows meets the display server: as an X11
// client, through Xwayland under a Wayland session, since stacking, shapes,
// global keys and posted input are X11's here. A desktop that carries Qt's
// Wayland plugin would otherwise make it a Wayland client.
namespace DisplayPlatform {

// Asks Qt for its xcb platform, before the application object is made,
// unless the user named a platform in QT_QPA_PLATFORM. The message to leave
// with when a Wayland session offers no X display to reach; nothing where
// the program can start.
std::optional<QString> chooseX11();

} // namespace DisplayPlatform

} // namespace velkin
