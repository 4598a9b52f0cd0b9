#pragma once

#include "Audio/PulsePlayback.h"
#include "Core/Contracts/AudioPlaying.h"
#include "Core/Support/OneShot.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <functional>
#include <variant>

namespace velkin {

// Plays spoken sentences (MP3 clips) one after another, each at the speech
// rate of the moment it starts, and lets callers wait until everything queued
// has been heard or stop it all at once. A clip that cannot be decoded is
// skipped with a log line. The rate speeds the clip up or slows it down,
// its pitch with it. Main thread.
class SentenceAudioPlayer final : public QObject, public AudioPlaying {
    Q_OBJECT

public:
    struct Dependencies {
        // The playback rate, 1 being normal speed; read once per clip.
        std::function<double()> rate;
    };

    explicit SentenceAudioPlayer(Dependencies dependencies, QObject* parent = nullptr);
    // Releases every waiter.
    ~SentenceAudioPlayer() override;

    // Appends a clip and starts it when nothing plays; ends a stop.
    void enqueue(QByteArray audio) override;
    // Returns at once when nothing plays; otherwise when the queue has
    // drained or playback was stopped.
    QCoro::Task<void> waitUntilFinished() override;
    // Silences the clip that plays, drops the queue and releases every waiter.
    void stopImmediately() override;

Q_SIGNALS:
    // The clip that played has ended: heard to its end, undecodable, or
    // failed while playing (not when stopped).
    void clipEnded();

private:
    void playNext();
    // The clip that played is over; plays the next one.
    void finish();
    void releaseWaiters();

    Dependencies m_dependencies;
    QList<QByteArray> m_queuedClips;
    // One output for every clip, for as long as the player lives.
    PulsePlayback m_output;
    bool m_isPlaying = false;
    QList<OneShot<std::monostate>> m_finishedWaiters;
    bool m_isStopped = false;
};

} // namespace velkin
