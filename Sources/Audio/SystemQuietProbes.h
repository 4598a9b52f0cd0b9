#pragma once

#include "Core/Wozzles/QuietDetector.h"

namespace velkin {

class PulseAudioClient;

// The system probes of the quiet detector on Linux. Each reads the system
// afresh at every call, and anything it cannot read counts as "no":
// - microphone in use: another program records through the sound server
//   (a running recording stream of another process);
// - camera in use: another process holds a "/dev/video*" device open;
// - screen sharing and Focus: Linux has no common source for either (screen
//   casts run inside the desktop's portal, do-not-disturb differs per
//   desktop), so they answer "not known", which never makes it quiet.
namespace SystemQuietProbes {

QuietDetector::Probes make(PulseAudioClient& pulse);

} // namespace SystemQuietProbes

} // namespace velkin
