#pragma once

#include "TestSupport/XServer.h"

#include <QSize>

#include <functional>
#include <memory>
#include <string>

// For test programs whose application object must be connected to a private
// X server from its start (adapters that use the application's own X
// connection, screens as Qt sees them): the program's main calls run().
namespace velkin::X11TestProgram {

// Starts a private X server with one screen of `size` (not when only
// listing the tests), lets `prepare` set it up (monitors, layouts), makes a
// QGuiApplication on it (or on the offscreen platform when the server could
// not start) and runs every test. A throw of TestEnvironmentError from
// `prepare` is a reason to skip, like a server that will not start.
int run(int argc, char** argv, QSize size, const std::function<void(XServer&)>& prepare = {});
// The same on the server that `start` makes (Xvfb without one of its
// extensions, Xorg's dummy driver), which may throw TestEnvironmentError.
int run(int argc, char** argv, const std::function<std::unique_ptr<XServer>()>& start,
    const std::function<void(XServer&)>& prepare = {});

// The server of the running program; null when it could not start.
XServer* server();
const std::string& skipReason();

} // namespace velkin::X11TestProgram
