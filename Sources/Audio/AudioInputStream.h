#pragma once

#include "Audio/AudioFrames.h"
#include "Audio/AudioStartError.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;
struct pa_time_event;

namespace velkin {

// One capture source of the sound server (PulseAudio, or PipeWire speaking
// its protocol) recorded through a connection and an event thread of its
// own, in 32-bit float at the source's own rate, mixed into one channel by
// the server, handed out in buffers of `bufferFrames` frames (the last one,
// at stop, part-filled). The shared engine of the microphone and its meter.
// The connection is made at the first start and made again at a start after
// the server went away, so capture comes back with a restarted server (Qt
// Multimedia's inputs do not: its PulseAudio back end gives up after one
// failed reconnect). Started and stopped from the main thread, which never
// waits on the server: the connection and the recording are made on the
// event thread. The buffers come on the event thread, the last ones inside
// stop(), which returns once every buffer has been handed out.
class AudioInputStream {
public:
    using BufferHandler = std::function<void(const AudioFrames&)>;
    // Why the recording never began; nothing when it ended while running.
    using FailureHandler = std::function<void(const std::optional<AudioStartError>&)>;

    static constexpr qsizetype bufferFrames = 1024;
    // The pieces the sound server is asked to deliver.
    static constexpr std::chrono::milliseconds serverPiece { 20 };
    // The longest wait for the sound server to take the connection or the
    // recording.
    static constexpr std::chrono::seconds answerLimit { 5 };

    // `owner` names the object in its errors ("MicrophoneCapture") and the
    // recording in the sound server's mixer.
    explicit AudioInputStream(QString owner);
    ~AudioInputStream();
    AudioInputStream(const AudioInputStream&) = delete;
    AudioInputStream& operator=(const AudioInputStream&) = delete;

    // Starts recording the source and returns at once; its buffers go to
    // `onBuffer` on the event thread once the server has made the recording.
    // `onFailure` runs on the main thread when the recording fails, and the
    // stream is then stopped: with the reason when it never began (the
    // server refused it, or did not make it within `answerLimit`), with
    // nothing when it ended while running (the source went, or the server
    // did). A running stream is stopped first. Throws AudioStartError "No
    // input device" for an empty source name.
    void start(const QString& source, BufferHandler onBuffer, FailureHandler onFailure);

    void stop();

    bool isRunning() const { return m_isRunning; }

private:
    struct Recording;

    static void contextChanged(pa_context* context, void* self);
    static void streamChanged(pa_stream* stream, void* self);
    static void streamReadable(pa_stream* stream, size_t bytes, void* self);

    // With the main loop locked.
    void connectLocked();
    void openLocked();
    void readLocked();
    // Ends the run with `error`, on the main thread.
    void failLocked(std::optional<AudioStartError> error);
    void clearDeadlineLocked();
    void releaseStreamLocked();
    void releaseContextLocked();
    QString serverErrorLocked() const;
    // Main thread.
    void fail(int generation, const std::optional<AudioStartError>& error);

    const QString m_owner;
    const QByteArray m_clientName;
    pa_threaded_mainloop* m_mainloop = nullptr;
    // Under the lock only.
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    // When a recording not made by then is given up.
    pa_time_event* m_deadline = nullptr;
    QByteArray m_source;
    std::unique_ptr<Recording> m_recording;
    // Lives on the main thread: the context of failures sent back, which
    // go with it.
    QObject m_mainContext;
    FailureHandler m_onFailure;
    // Tells a late failure of an earlier run from one of the current run;
    // written on the main thread under the lock.
    int m_generation = 0;
    bool m_isRunning = false;
};

} // namespace velkin
