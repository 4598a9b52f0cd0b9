#pragma once

#include <QtGlobal>

#include <span>

namespace velkin {

// One buffer of an input device: interleaved 32-bit float samples, as the
// capture stream delivers them. A view; the samples belong to the stream.
struct AudioFrames {
    std::span<const float> samples;
    int channelCount = 0;
    int sampleRate = 0;

    qsizetype frameCount() const { return channelCount > 0 ? qsizetype(samples.size()) / channelCount : 0; }
};

} // namespace velkin
