#pragma once

#include <string>

namespace velkin {

class PulseAudioServer;

// The composition tests' one private sound server, which Qt Multimedia is
// bound to from the start of the program; null when it could not start,
// and then `compositionSoundProblem()` says why.
PulseAudioServer* compositionSoundServer();
const std::string& compositionSoundProblem();

} // namespace velkin
