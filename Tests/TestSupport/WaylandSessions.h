#pragma once

#include "TestSupport/TestProcess.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>

namespace velkin {

// What every Wayland session of the tests does alike, whichever compositor
// runs it.
namespace WaylandSessions {

// Starts the shell command `compositor` in a mount namespace of its own
// whose /tmp/.X11-unix is empty: compositors take the lowest free X display
// numbers, and their Xwayland's sockets there would stand beside the other
// tests' servers; clients reach Xwayland through its abstract socket. Throws
// TestEnvironmentError when it cannot start.
std::unique_ptr<TestProcess> startApart(const QString& compositor, const QProcessEnvironment& environment);

// Runs a client program (xdotool, xwininfo) in `environment` and returns its
// standard output; throws TestEnvironmentError when it is missing or fails.
QByteArray run(const QProcessEnvironment& environment, const QString& program, const QStringList& arguments);

} // namespace WaylandSessions
} // namespace velkin
