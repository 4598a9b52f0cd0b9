/*
 * Scans one interleaved buffer for its root mean square or for silence, each time stepping by the
 * channel count so that only the first channel is read.
 */
#include "Audio/AudioLevel.h"

#include <algorithm>
#include <cmath>

namespace velkin::AudioLevel {

double rootMeanSquareLevel(const AudioFrames& frames)
{
    const qsizetype count = frames.frameCount();
    // Keeps the mean below from dividing by zero.
    if (count == 0)
        return 0;
    float sum = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const float sample = frames.samples[i * frames.channelCount];
        sum += sample * sample;
    }
    const float meanSquare = sum / float(count);
    if (meanSquare == 0)
        return 0;
    // Float samples may exceed full scale: a constant 1.5 has a root of 1.5 and is told as 1.
    return std::min(double(std::sqrt(meanSquare)), 1.0);
}

bool isDigitalSilence(const AudioFrames& frames)
{
    const qsizetype count = frames.frameCount();
    for (qsizetype i = 0; i < count; ++i) {
        if (frames.samples[i * frames.channelCount] != 0.0f)
            return false;
    }
    return true;
}

} // namespace velkin::AudioLevel
