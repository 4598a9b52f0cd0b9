#pragma once

#include "Audio/PcmClip.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;
struct pa_operation;

namespace velkin {

// Plays one clip at a time on the sound server's default output (PulseAudio,
// or PipeWire speaking its protocol), through a connection and an event
// thread of its own, made at the first clip and made again after the server
// went away. Qt Multimedia's outputs hand the server a pointer to themselves
// that its event thread may still use after they are gone; here nothing
// outlives its owner: a clip cut off is forgotten at once, whatever the
// server still says about it, and the event thread ends before the object
// does. Main thread.
class PulsePlayback final : public QObject {
    Q_OBJECT

public:
    // `name` names the stream in the sound server's mixer and in the log.
    explicit PulsePlayback(QString name, QObject* parent = nullptr);
    ~PulsePlayback() override;

    // Cuts off whatever plays and plays `clip`; `finished` follows, later,
    // once it has been heard to its end or could not be (logged).
    void play(PcmClip clip);
    // Cuts off whatever plays at once; nothing follows for it.
    void stop();

Q_SIGNALS:
    void finished();

private:
    static void contextChanged(pa_context* context, void* self);
    static void streamChanged(pa_stream* stream, void* self);
    static void streamWants(pa_stream* stream, size_t bytes, void* self);
    static void streamDrained(pa_stream* stream, int success, void* self);

    // With the main loop locked, unless said otherwise.
    bool connectLocked();
    void startLocked();
    void writeLocked(size_t bytes);
    // The clip is over: `failure` says why when it was not heard.
    void endLocked(const QString& failure);
    QString serverErrorLocked() const;
    void releaseStreamLocked();
    void releaseContextLocked();
    // Main thread, unlocked: the end of the clip of `generation`.
    void ended(quint64 generation, const QString& failure);

    const QString m_name;
    const QByteArray m_streamName;
    pa_threaded_mainloop* m_mainloop = nullptr;
    // Written on the main thread under the lock: read there freely, and
    // under the lock on the event thread.
    quint64 m_generation = 0;
    // Under the lock only.
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    pa_operation* m_drain = nullptr;
    // What plays, or waits for the connection; none once it is over.
    std::optional<PcmClip> m_clip;
    qsizetype m_written = 0;
};

} // namespace velkin
