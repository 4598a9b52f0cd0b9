#pragma once

#include "Audio/PcmClip.h"
#include "Audio/PulsePlayback.h"
#include "Core/Contracts/SoundtrackPlaying.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

namespace velkin {

// The sound of a video that Qt's player shows without an output of its own
// (Qt 6.4's outputs are reached from the sound server's thread after they
// are gone): the file's sound is decoded whole (`ClipDecoder`) on a pool
// thread and played through a `PulsePlayback` of its own, which lives as
// long as the player, from where the picture has got to by the time the
// sound is ready. Main thread.
class SoundtrackPlayer final : public QObject, public SoundtrackPlaying {
    Q_OBJECT

public:
    // `name` names the stream in the sound server's mixer and in the log.
    explicit SoundtrackPlayer(QString name, QObject* parent = nullptr);

    void play(const QString& path, double offset) override;
    void stop() override;

    // The part of `clip` from `seconds` on.
    static PcmClip from(PcmClip clip, double seconds);

private:
    // The decoded sound of the play of `generation`, or why there is none.
    void decoded(quint64 generation, const PcmClip& clip, const QString& failure);

    const QString m_name;
    PulsePlayback m_output;
    // Each play and stop makes the sound still being decoded stale.
    quint64 m_generation = 0;
    double m_offset = 0;
    QElapsedTimer m_sinceAsked;
};

} // namespace velkin
