#pragma once

#include "Audio/PcmClip.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <deque>

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;
struct pa_operation;
struct pa_time_event;
struct pa_mainloop_api;

namespace velkin {

// Plays clips one after another on the sound server's default output
// (PulseAudio, or PipeWire speaking its protocol), through a connection and
// an event thread of its own, made at the first clip and made again after
// the server went away. Clips of one form (rate and channels) follow each
// other in one stream with no silence between them; the stream closes once
// the last has been heard. Qt Multimedia's outputs hand the server a
// pointer to themselves that its event thread may still use after they are
// gone; here nothing outlives its owner: a clip cut off is forgotten at
// once, whatever the server still says about it, and the event thread ends
// before the object does. A server that stops answering cannot hold a clip
// for long: each ends a few seconds after it should have been heard, heard
// or not, counted from the server's last step with it: it came first in
// line, the connection or its stream was made, the server started it or
// played more of it. Neither a long clip ahead of it nor a server slow to
// start a stream or to play it, on a loaded machine, cuts it short. Main
// thread.
class PulsePlayback final : public QObject {
    Q_OBJECT

public:
    // How long past its expected end a clip may still take to be heard,
    // its length counted from when it started playing.
    static constexpr std::chrono::milliseconds grace { 3000 };

    // `name` names the stream in the sound server's mixer and in the log.
    explicit PulsePlayback(QString name, QObject* parent = nullptr);
    ~PulsePlayback() override;

    // Cuts off whatever plays and plays `clip`.
    void play(PcmClip clip);
    // Plays `clip` once every clip handed over before it has played.
    void queue(PcmClip clip);
    // Cuts off whatever plays and drops what waits, at once; nothing
    // follows for them.
    void stop();

Q_SIGNALS:
    // One clip is over: heard to its end, or it could not be (logged).
    // Clips that play end in the order they were handed over; one that
    // cannot (empty, or in a form no server plays) ends at once.
    void finished();

private:
    struct Clip {
        PcmClip pcm;
        // By when it must have been heard, or it ends unheard; set once it
        // comes first in line, and again once the server starts it.
        std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
        // Bytes of it in the stream that plays now.
        qsizetype written = 0;
        // Where it ends in that stream's bytes, once written whole.
        quint64 end = 0;

        bool isWritten() const { return written == pcm.samples.size(); }
    };

    static void contextChanged(pa_context* context, void* self);
    static void streamChanged(pa_stream* stream, void* self);
    static void streamWants(pa_stream* stream, size_t bytes, void* self);
    static void streamStarted(pa_stream* stream, void* self);
    static void streamDrained(pa_stream* stream, int success, void* self);
    static void timingUpdated(pa_stream* stream, int success, void* self);
    static void wake(pa_mainloop_api* api, pa_time_event* event, const struct timeval* time, void* self);

    bool ensureMainloop();
    // With the main loop locked, unless said otherwise.
    // Brings the stream to what the clips need: a connection, a stream of
    // the first clip's form, their samples.
    void advanceLocked();
    void connectLocked();
    void startStreamLocked();
    void writeLocked(size_t bytes);
    // Asks the server how far the stream has been heard, unless it is
    // asked already or nothing waits to be heard.
    void checkHeardLocked();
    // Checks again `after` microseconds; the clips that end by `heard`
    // bytes are heard by then.
    void wakeLocked(std::uint64_t after, quint64 heard);
    // The first clip is over: `failure` says why when it was not heard.
    // A failure ends the stream; the clips after it start anew.
    void endFirstLocked(const QString& failure);
    // The first clip's time counts from now: it came first in line, or the
    // server took a step towards playing it, or started it.
    void startClockLocked();
    // The first clip has `left` to be heard from now, and the grace after.
    void countFromNowLocked(std::chrono::steady_clock::duration left);
    bool streamHoldsClipsLocked() const;
    QString serverErrorLocked() const;
    void releaseStreamLocked();
    void releaseContextLocked();
    // Main thread, unlocked.
    void ended(quint64 generation, const QString& failure);
    void armDeadline();
    void deadlinePassed();

    const QString m_name;
    const QByteArray m_streamName;
    QTimer m_deadline;
    pa_threaded_mainloop* m_mainloop = nullptr;
    // Written on the main thread under the lock: read there freely, and
    // under the lock on the event thread.
    quint64 m_generation = 0;
    // Under the lock only.
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    // The bytes written to the stream so far.
    quint64 m_streamBytes = 0;
    pa_operation* m_drain = nullptr;
    pa_operation* m_timing = nullptr;
    pa_time_event* m_wake = nullptr;
    quint64 m_heardAtWake = 0;
    // How much of the stream the server had played when last asked.
    quint64 m_takenAtLastTiming = 0;
    // What plays or waits to, first in first out; a clip leaves it once
    // it is over.
    std::deque<Clip> m_clips;
};

} // namespace velkin
