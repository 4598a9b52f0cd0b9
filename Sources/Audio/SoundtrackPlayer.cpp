/*
 * Decodes a file's sound on a pool thread, then plays it from the point the picture has reached. A
 * play notes its offset and starts a clock; the pool task posts the clip or the failure through
 * the application object, and the player trims and plays what is left. A generation number ties
 * each result to its request, so a result overtaken by a later play or stop is dropped.
 */
#include "Audio/SoundtrackPlayer.h"

#include "Audio/ClipDecoder.h"
#include "Core/Support/Log.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QThreadPool>

#include <cmath>

namespace velkin {

SoundtrackPlayer::SoundtrackPlayer(QString name, QObject* parent)
    : QObject(parent)
    , m_name(name)
    , m_output(std::move(name))
{
}

PcmClip SoundtrackPlayer::from(PcmClip clip, double seconds)
{
    // A frame holds two bytes per channel, and cutting whole frames keeps the channels aligned:
    // 0.5 s of 48000 Hz stereo drops 24000 frames, or 96000 bytes. Negative seconds cut nothing; a
    // point past the end leaves no samples.
    const qsizetype frameBytes = qsizetype(2) * clip.channelCount;
    const double frames = std::max(0.0, std::floor(seconds * clip.sampleRate));
    const qsizetype skipped = std::min(clip.samples.size(), qsizetype(frames) * frameBytes);
    clip.samples.remove(0, skipped);
    return clip;
}

void SoundtrackPlayer::play(const QString& path, double offset)
{
    stop();
    const quint64 generation = m_generation;
    m_offset = offset;
    m_sinceAsked.start();
    // The answer goes through the application object, which outlives the
    // player; the player may be gone by then, and at the program's end the
    // application too.
    QThreadPool::globalInstance()->start([path, generation, player = QPointer(this)] {
        PcmClip clip;
        QString failure;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            failure = file.errorString();
        } else {
            try {
                clip = ClipDecoder::decode(file.readAll(), ClipDecoder::introVideo);
            } catch (const ClipDecodeError& error) {
                failure = error.message();
            }
        }
        if (QCoreApplication* application = QCoreApplication::instance())
            QMetaObject::invokeMethod(application, [player, generation, clip, failure] {
                if (player)
                    player->decoded(generation, clip, failure);
            });
    });
}

void SoundtrackPlayer::stop()
{
    ++m_generation;
    m_output.stop();
}

void SoundtrackPlayer::decoded(quint64 generation, const PcmClip& clip, const QString& failure)
{
    if (generation != m_generation)
        return;
    if (!failure.isEmpty()) {
        qCInfo(Log::audio()).noquote() << QStringLiteral("%1: no sound to play: %2").arg(m_name, failure);
        return;
    }
    // With an offset of 2 and 350 ms since the request, the sound starts at 2.35 s.
    PcmClip rest = from(clip, m_offset + m_sinceAsked.elapsed() / 1000.0);
    if (!rest.samples.isEmpty())
        m_output.play(std::move(rest));
}

} // namespace velkin
