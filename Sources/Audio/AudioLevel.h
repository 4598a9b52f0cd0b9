#pragma once

#include "Audio/AudioFrames.h"

// What one microphone buffer says about loudness. Only the first channel
// counts.
namespace velkin::AudioLevel {

// The root mean square of the first channel, at most 1; 0 for a buffer
// without frames.
double rootMeanSquareLevel(const AudioFrames& frames);

// Whether every sample of the first channel is zero (negative zero too): the
// device delivers buffers but no signal at all.
bool isDigitalSilence(const AudioFrames& frames);

} // namespace velkin::AudioLevel
