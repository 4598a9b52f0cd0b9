#pragma once

#include <functional>

namespace velkin {

// The X server going away under the running application (the session ended,
// the display was killed). Left alone, Xlib ends the process with exit(1) on
// whichever thread met the loss first (the scene graph's render thread as
// often as not) and Qt does the same on the main thread: two exits at once,
// or one while other threads still draw, crash in the C library's exit path,
// and nothing is saved.
//
// Once installed, Xlib's fatal error no longer ends the process on any
// thread: the display is marked dead and its calls fail. The main thread
// alone ends it, as Qt does once it notices: Qt's warning that the
// connection broke still shows, and in the exit that follows `onLost` runs
// first, on the main thread, before any other exit handler or destructor;
// then the process ends with status 1 without them, since the threads that
// still run would meet objects torn down beneath them.
namespace DisplayLoss {

// Call once, after the application object made its connection.
void install(std::function<void()> onLost);

} // namespace DisplayLoss

} // namespace velkin
