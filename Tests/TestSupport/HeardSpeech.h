#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cmath>
#include <optional>

namespace velkin {

// What a speech-to-text fake heard: 16 kHz mono PCM16, read in windows of
// 20 ms.
class HeardSpeech {
public:
    static constexpr qsizetype bytesPerSecond = 32000;

    explicit HeardSpeech(QByteArray pcm)
        : m_pcm(std::move(pcm))
    {
    }

    double seconds() const { return double(m_pcm.size()) / bytesPerSecond; }

    // How many windows of quiet come before the first one louder than
    // `level` (root mean square, 0 to 1); nothing when none is.
    std::optional<qsizetype> quietWindowsBeforeSpeech(double level = 0.02) const
    {
        const qsizetype samples = m_pcm.size() / 2;
        for (qsizetype start = 0, window = 0; start + windowSamples <= samples; start += windowSamples, ++window) {
            double sum = 0;
            for (qsizetype i = start; i < start + windowSamples; ++i) {
                const double sample = qFromLittleEndian<qint16>(m_pcm.constData() + 2 * i) / 32768.0;
                sum += sample * sample;
            }
            if (std::sqrt(sum / windowSamples) > level)
                return window;
        }
        return std::nullopt;
    }

private:
    static constexpr qsizetype windowSamples = 320;

    QByteArray m_pcm;
};

} // namespace velkin
