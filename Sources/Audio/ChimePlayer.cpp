#include "Audio/ChimePlayer.h"

#include <QtEndian>

#include <cmath>
#include <numbers>

namespace velkin {

namespace {

struct Note {
    double frequency;
    double start;
};

// E6 then B6, each struck and fading over most of a second.
constexpr Note notes[] = { { 1318.51, 0.0 }, { 1975.53, 0.14 } };
constexpr double length = 1.1;
constexpr double decay = 4.5;

} // namespace

ChimePlayer::ChimePlayer(QObject* parent)
    : QObject(parent)
    , m_output(QStringLiteral("Velkin chime"))
{
}

QByteArray ChimePlayer::samples(double volume)
{
    // Scaled here rather than by the sound server's volume, which with flat
    // volumes would move the whole device's.
    const double gain = std::clamp(volume, 0.0, 1.0);
    const int count = int(length * sampleRate);
    QByteArray pcm(count * 2, Qt::Uninitialized);
    for (int index = 0; index < count; ++index) {
        const double time = double(index) / sampleRate;
        double value = 0;
        for (const Note& note : notes) {
            const double since = time - note.start;
            if (since < 0)
                continue;
            // A short attack keeps the strike from clicking.
            const double envelope = std::min(since / 0.004, 1.0) * std::exp(-decay * since);
            value += 0.45 * envelope * std::sin(2 * std::numbers::pi * note.frequency * since);
        }
        const auto sample = qint16(std::lround(std::clamp(value * gain, -1.0, 1.0) * 32767));
        qToLittleEndian(sample, pcm.data() + 2 * index);
    }
    return pcm;
}

void ChimePlayer::play(double volume)
{
    m_output.play({ .samples = samples(volume), .sampleRate = sampleRate, .channelCount = 1 });
}

} // namespace velkin
