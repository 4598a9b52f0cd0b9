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
// rate of the moment it leaves the queue, and lets callers wait
// until everything queued has been heard or stop it all at once. Clips are
// decoded on the thread pool, the next while one plays, and handed to the
// server right behind it, so that a reply's sentences follow each other
// without a pause. A clip that cannot be decoded is skipped with a log line.
// The rate speeds the clip up or slows it down, its pitch with it. Main
// thread.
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
    // Decodes the next clip when the output has room for it, and releases
    // the waiters once everything is over.
    void playNext();
    // Plays the clip at `rate`, read as it left the queue.
    QCoro::Task<void> decode(QByteArray encoded, double rate, quint64 generation);
    // A clip the output had is over; plays the next one.
    void finish();
    bool isIdle() const;
    void releaseWaiters();

    Dependencies m_dependencies;
    // Not decoded yet.
    QList<QByteArray> m_queuedClips;
    // One output for every clip, for as long as the player lives.
    PulsePlayback m_output;
    // Clips handed to the output and not over yet: the one heard and the
    // one ready behind it, at most.
    int m_clipsInOutput = 0;
    bool m_isDecoding = false;
    // A stop drops the clip being decoded.
    quint64 m_generation = 0;
    QList<OneShot<std::monostate>> m_finishedWaiters;
    bool m_isStopped = false;
};

} // namespace velkin
