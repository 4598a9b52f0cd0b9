#pragma once

#include "Audio/AudioFrames.h"
#include "Audio/SincResampler.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace velkin {

// Turns the microphone's buffers into the speech services' audio: signed
// 16-bit little-endian samples, one channel (the average of the device's
// channels), 16,000 per second, no header. One chunk per buffer; the
// resampler's state carries over, so consecutive chunks are one continuous
// signal. A new input format (another device, another rate) starts a fresh
// resampler; an unchanged one keeps it. Used by one thread at a time.
class PCM16Converter {
public:
    static constexpr int sampleRate = 16000;

    // The chunk of one buffer; empty when the buffer yields no whole frame
    // yet or has no usable format.
    QByteArray convert(const AudioFrames& frames);

private:
    struct Format {
        int sampleRate;
        int channelCount;
        bool operator==(const Format&) const = default;
    };

    std::optional<Format> m_format;
    std::optional<SincResampler> m_resampler;
    // Reused between buffers, so the audio thread does not allocate per buffer.
    std::vector<float> m_mono;
    std::vector<float> m_resampled;
};

} // namespace velkin
