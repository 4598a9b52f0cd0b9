#pragma once

namespace velkin {

class PulseAudioServer;

// The private sound server that SideSessionsDesktopTests' main starts before
// the application object (Qt Multimedia binds a process to the first server
// it meets); null when it could not start.
PulseAudioServer* sideSessionsSoundServer();

} // namespace velkin
