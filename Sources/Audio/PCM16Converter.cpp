/*
 * Averages each buffer to one channel, resamples it to 16 kHz and packs it as 16-bit little-endian
 * samples, reusing its scratch buffers.
 */
#include "Audio/PCM16Converter.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace velkin {

QByteArray PCM16Converter::convert(const AudioFrames& frames)
{
    const qsizetype frameCount = frames.frameCount();
    if (frames.sampleRate <= 0 || frameCount == 0)
        return {};
    const Format format { frames.sampleRate, frames.channelCount };
    if (format != m_format) {
        m_format = format;
        // The old resampler's state belongs to another signal, so it is replaced, not carried
        // over.
        m_resampler.emplace(frames.sampleRate, sampleRate);
    }

    m_mono.resize(size_t(frameCount));
    const int channels = frames.channelCount;
    for (qsizetype frame = 0; frame < frameCount; ++frame) {
        float sum = 0;
        for (int channel = 0; channel < channels; ++channel)
            sum += frames.samples[frame * channels + channel];
        m_mono[size_t(frame)] = sum / float(channels);
    }
    m_resampled.clear();
    m_resampler->process(m_mono, m_resampled);

    QByteArray chunk(qsizetype(m_resampled.size()) * 2, Qt::Uninitialized);
    auto* out = reinterpret_cast<uchar*>(chunk.data());
    for (const float sample : m_resampled) {
        // 0.5 becomes 16384 and -1.0 becomes -32768; 1.0 would give 32768, one too many for 16
        // bits, and is clamped to 32767.
        const auto value = qint16(std::clamp(std::lrint(sample * 32768.0f), -32768L, 32767L));
        qToLittleEndian(value, out);
        out += 2;
    }
    return chunk;
}

} // namespace velkin
