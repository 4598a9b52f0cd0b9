#pragma once

#include <QByteArray>

namespace velkin {

// Sound ready for the sound server: interleaved signed 16-bit little-endian
// samples, played at `sampleRate` frames a second.
struct PcmClip {
    QByteArray samples;
    int sampleRate = 0;
    int channelCount = 1;

    bool operator==(const PcmClip&) const = default;
};

} // namespace velkin
