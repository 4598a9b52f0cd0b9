#include "Audio/AudioInputStream.h"

#include "Audio/AudioStartError.h"
#include "Audio/PulseContext.h"
#include "Audio/PulseMainloopLock.h"
#include "Core/Support/Log.h"

#include <pulse/pulseaudio.h>

#include <cstring>
#include <vector>

namespace velkin {

namespace {

// Asked for; the server then gives the source's own rate.
constexpr pa_sample_spec requested { PA_SAMPLE_FLOAT32LE, 48000, 1 };

} // namespace

// What one run hands out: the server's bytes, which come in pieces of any
// size, gathered into whole buffers of AudioInputStream::bufferFrames
// frames. At most one buffer is held. Under the main loop's lock.
struct AudioInputStream::Recording {
    explicit Recording(BufferHandler onBuffer)
        : onBuffer(std::move(onBuffer))
        , buffer(size_t(bufferFrames))
    {
    }

    void write(const char* data, qint64 size)
    {
        const auto capacity = qint64(buffer.size() * sizeof(float));
        qint64 offset = 0;
        while (offset < size) {
            const qint64 piece = std::min(size - offset, capacity - filled);
            std::memcpy(reinterpret_cast<char*>(buffer.data()) + filled, data + offset, size_t(piece));
            filled += piece;
            offset += piece;
            if (filled == capacity) {
                onBuffer(AudioFrames { buffer, 1, sampleRate });
                filled = 0;
            }
        }
    }

    // Hands on the frames of a part-filled buffer, so that the end of what
    // was heard is not lost when capture stops.
    void flush()
    {
        const qint64 frames = filled / qint64(sizeof(float));
        if (frames > 0)
            onBuffer(AudioFrames { std::span(buffer).first(size_t(frames)), 1, sampleRate });
        filled = 0;
    }

    BufferHandler onBuffer;
    std::vector<float> buffer;
    qint64 filled = 0;
    int sampleRate = 0;
};

AudioInputStream::AudioInputStream(QString owner)
    : m_owner(std::move(owner))
    , m_clientName(m_owner.toUtf8())
    , m_mainloop(pa_threaded_mainloop_new())
{
    if (pa_threaded_mainloop_start(m_mainloop) < 0)
        qCWarning(Log::audio()).noquote() << QStringLiteral("The sound server's event thread of %1 did not start").arg(m_owner);
}

AudioInputStream::~AudioInputStream()
{
    stop();
    {
        PulseMainloopLock lock(m_mainloop);
        releaseContextLocked();
    }
    // Joins the event thread: no callback runs after this.
    pa_threaded_mainloop_stop(m_mainloop);
    pa_threaded_mainloop_free(m_mainloop);
}

void AudioInputStream::start(const QString& source, BufferHandler onBuffer, FailureHandler onFailure)
{
    stop();
    if (source.isEmpty())
        throw AudioStartError::noInputDevice(m_owner);
    PulseMainloopLock lock(m_mainloop);
    ++m_generation;
    m_source = source.toUtf8();
    m_recording = std::make_unique<Recording>(std::move(onBuffer));
    m_onFailure = std::move(onFailure);
    m_isRunning = true;
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_mainloop);
    timeval deadline;
    pa_gettimeofday(&deadline);
    pa_timeval_add(&deadline, pa_usec_t(std::chrono::microseconds(answerLimit).count()));
    m_deadline = api->time_new(
        api, &deadline,
        [](pa_mainloop_api*, pa_time_event*, const timeval*, void* self) {
            auto* input = static_cast<AudioInputStream*>(self);
            input->clearDeadlineLocked();
            // A recording the server is still making is taken back with the
            // connection it belongs to.
            input->releaseContextLocked();
            input->failLocked(AudioStartError::noAnswer(input->m_owner));
        },
        this);
    if (m_context && pa_context_get_state(m_context) == PA_CONTEXT_READY)
        openLocked();
    else
        connectLocked();
}

void AudioInputStream::connectLocked()
{
    releaseContextLocked();
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_mainloop), m_clientName.constData());
    if (!m_context) {
        failLocked(AudioStartError::refused(m_owner, QStringLiteral("no connection could be made")));
        return;
    }
    pa_context_set_state_callback(m_context, &AudioInputStream::contextChanged, this);
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        const QString error = serverErrorLocked();
        releaseContextLocked();
        failLocked(AudioStartError::refused(m_owner, error));
    }
}

void AudioInputStream::openLocked()
{
    m_stream = pa_stream_new(m_context, m_clientName.constData(), &requested, nullptr);
    if (!m_stream) {
        failLocked(AudioStartError::refused(m_owner, serverErrorLocked()));
        return;
    }
    pa_stream_set_state_callback(m_stream, &AudioInputStream::streamChanged, this);
    pa_stream_set_read_callback(m_stream, &AudioInputStream::streamReadable, this);
    // Small pieces: what is still with the sound server when capture stops
    // is lost, so little may wait there.
    pa_buffer_attr attributes;
    std::memset(&attributes, 0xff, sizeof attributes);
    attributes.fragsize = uint32_t(pa_usec_to_bytes(pa_usec_t(std::chrono::microseconds(serverPiece).count()), &requested));
    // One channel, mixed by the server, at the source's own rate; the
    // recording follows the server's default input when its source goes.
    const auto flags = pa_stream_flags_t(PA_STREAM_FIX_RATE | PA_STREAM_ADJUST_LATENCY);
    if (pa_stream_connect_record(m_stream, m_source.constData(), &attributes, flags) < 0) {
        const QString error = serverErrorLocked();
        releaseStreamLocked();
        failLocked(AudioStartError::refused(m_owner, error));
    }
}

void AudioInputStream::contextChanged(pa_context* context, void* self)
{
    auto* input = static_cast<AudioInputStream*>(self);
    if (context != input->m_context || !input->m_recording)
        return;
    const pa_context_state_t state = pa_context_get_state(context);
    if (state == PA_CONTEXT_READY && !input->m_stream) {
        input->openLocked();
    } else if (!PA_CONTEXT_IS_GOOD(state) && !input->m_stream) {
        // Refused before a recording was asked for; one asked for tells of
        // the connection's end itself.
        const QString error = input->serverErrorLocked();
        input->releaseContextLocked();
        input->failLocked(AudioStartError::refused(input->m_owner, error));
    }
}

void AudioInputStream::streamChanged(pa_stream* stream, void* self)
{
    auto* input = static_cast<AudioInputStream*>(self);
    if (stream != input->m_stream || !input->m_recording)
        return;
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (state == PA_STREAM_READY) {
        input->clearDeadlineLocked();
        input->m_recording->sampleRate = int(pa_stream_get_sample_spec(stream)->rate);
        qCDebug(Log::audio()).noquote()
            << QStringLiteral("%1 records at %2 Hz").arg(input->m_owner).arg(input->m_recording->sampleRate);
        return;
    }
    if (PA_STREAM_IS_GOOD(state))
        return;
    // Refused; or, running, the source went without the server moving the
    // recording, or the server itself went.
    if (input->m_recording->sampleRate == 0)
        input->failLocked(AudioStartError::refused(input->m_owner, input->serverErrorLocked()));
    else
        input->failLocked(std::nullopt);
}

void AudioInputStream::streamReadable(pa_stream* stream, size_t, void* self)
{
    auto* input = static_cast<AudioInputStream*>(self);
    if (stream == input->m_stream)
        input->readLocked();
}

void AudioInputStream::failLocked(std::optional<AudioStartError> error)
{
    QMetaObject::invokeMethod(
        &m_mainContext, [this, generation = m_generation, error = std::move(error)] { fail(generation, error); },
        Qt::QueuedConnection);
}

void AudioInputStream::clearDeadlineLocked()
{
    if (!m_deadline)
        return;
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_mainloop);
    api->time_free(m_deadline);
    m_deadline = nullptr;
}

void AudioInputStream::readLocked()
{
    while (m_recording && pa_stream_readable_size(m_stream) > 0) {
        const void* data = nullptr;
        size_t size = 0;
        if (pa_stream_peek(m_stream, &data, &size) < 0 || size == 0)
            return;
        // No data with a size is a hole the server left: nothing to hand on.
        if (data)
            m_recording->write(static_cast<const char*>(data), qint64(size));
        pa_stream_drop(m_stream);
    }
}

void AudioInputStream::fail(int generation, const std::optional<AudioStartError>& error)
{
    if (generation != m_generation || !m_isRunning)
        return;
    if (error)
        qCWarning(Log::audio()).noquote() << QStringLiteral("The recording of %1 did not start: %2").arg(m_owner, error->message());
    else
        qCWarning(Log::audio()).noquote() << QStringLiteral("The recording of %1 ended").arg(m_owner);
    stop();
    // A copy: the callback may start the stream again, which replaces it.
    if (const auto onFailure = m_onFailure)
        onFailure(error);
}

void AudioInputStream::stop()
{
    if (!m_isRunning)
        return;
    m_isRunning = false;
    PulseMainloopLock lock(m_mainloop);
    ++m_generation;
    clearDeadlineLocked();
    if (m_stream && pa_stream_get_state(m_stream) == PA_STREAM_READY)
        readLocked();
    if (m_recording)
        m_recording->flush();
    m_recording.reset();
    releaseStreamLocked();
}

QString AudioInputStream::serverErrorLocked() const
{
    return QString::fromUtf8(pa_strerror(m_context ? pa_context_errno(m_context) : PA_ERR_CONNECTIONREFUSED));
}

void AudioInputStream::releaseStreamLocked()
{
    if (!m_stream)
        return;
    pa_stream_set_read_callback(m_stream, nullptr, nullptr);
    pa_stream_set_state_callback(m_stream, nullptr, nullptr);
    if (PA_STREAM_IS_GOOD(pa_stream_get_state(m_stream)))
        pa_stream_disconnect(m_stream);
    pa_stream_unref(m_stream);
    m_stream = nullptr;
}

void AudioInputStream::releaseContextLocked()
{
    releaseStreamLocked();
    releasePulseContext(m_context);
}

} // namespace velkin
