#include "Audio/PulsePlayback.h"

#include "Audio/PulseMainloopLock.h"
#include "Core/Support/Log.h"

#include <pulse/pulseaudio.h>

#include <algorithm>

namespace velkin {

namespace {

// A stream cut off before the server had made it: taken back from the
// server once it gets there, and let go once the server is done with it.
void dropWhenSettled(pa_stream* stream, void*)
{
    switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
        pa_stream_disconnect(stream);
        return;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_unref(stream);
        return;
    default:
        return;
    }
}

} // namespace

PulsePlayback::PulsePlayback(QString name, QObject* parent)
    : QObject(parent)
    , m_name(std::move(name))
    , m_streamName(m_name.toUtf8())
{
}

PulsePlayback::~PulsePlayback()
{
    if (!m_mainloop)
        return;
    {
        PulseMainloopLock lock(m_mainloop);
        m_clip.reset();
        releaseStreamLocked();
        releaseContextLocked();
    }
    // Joins the event thread: no callback runs after this.
    pa_threaded_mainloop_stop(m_mainloop);
    pa_threaded_mainloop_free(m_mainloop);
}

void PulsePlayback::play(PcmClip clip)
{
    stop();
    if (!m_mainloop) {
        m_mainloop = pa_threaded_mainloop_new();
        if (!m_mainloop || pa_threaded_mainloop_start(m_mainloop) < 0) {
            if (m_mainloop)
                pa_threaded_mainloop_free(m_mainloop);
            m_mainloop = nullptr;
            QMetaObject::invokeMethod(
                this, [this, generation = m_generation] { ended(generation, QStringLiteral("the sound server's event thread did not start")); },
                Qt::QueuedConnection);
            return;
        }
    }
    PulseMainloopLock lock(m_mainloop);
    m_clip = std::move(clip);
    if ((!m_context || !PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context))) && !connectLocked())
        return;
    // Otherwise the connection starts it once made.
    if (pa_context_get_state(m_context) == PA_CONTEXT_READY)
        startLocked();
}

void PulsePlayback::stop()
{
    if (!m_mainloop) {
        ++m_generation;
        return;
    }
    PulseMainloopLock lock(m_mainloop);
    ++m_generation;
    m_clip.reset();
    releaseStreamLocked();
}

bool PulsePlayback::connectLocked()
{
    releaseContextLocked();
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_mainloop), "Velkin");
    if (!m_context) {
        endLocked(QStringLiteral("no connection to the sound server could be made"));
        return false;
    }
    pa_context_set_state_callback(m_context, &PulsePlayback::contextChanged, this);
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        endLocked(QStringLiteral("no sound server: %1").arg(serverErrorLocked()));
        return false;
    }
    return true;
}

void PulsePlayback::contextChanged(pa_context* context, void* self)
{
    auto* playback = static_cast<PulsePlayback*>(self);
    if (context != playback->m_context || !playback->m_clip)
        return;
    const pa_context_state_t state = pa_context_get_state(context);
    if (state == PA_CONTEXT_READY && !playback->m_stream)
        playback->startLocked();
    else if (!PA_CONTEXT_IS_GOOD(state))
        playback->endLocked(QStringLiteral("no sound server: %1").arg(playback->serverErrorLocked()));
}

void PulsePlayback::startLocked()
{
    if (m_clip->samples.isEmpty()) {
        endLocked({});
        return;
    }
    const pa_sample_spec format { PA_SAMPLE_S16LE, uint32_t(std::max(m_clip->sampleRate, 0)),
        uint8_t(std::clamp(m_clip->channelCount, 0, 255)) };
    if (!pa_sample_spec_valid(&format) || m_clip->samples.size() % pa_frame_size(&format) != 0) {
        endLocked(QStringLiteral("the clip's samples are not in a form the sound server plays"));
        return;
    }
    m_stream = pa_stream_new(m_context, m_streamName.constData(), &format, nullptr);
    if (!m_stream) {
        endLocked(serverErrorLocked());
        return;
    }
    m_written = 0;
    pa_stream_set_state_callback(m_stream, &PulsePlayback::streamChanged, this);
    pa_stream_set_write_callback(m_stream, &PulsePlayback::streamWants, this);
    if (pa_stream_connect_playback(m_stream, nullptr, nullptr, PA_STREAM_NOFLAGS, nullptr, nullptr) < 0)
        endLocked(serverErrorLocked());
}

void PulsePlayback::streamChanged(pa_stream* stream, void* self)
{
    auto* playback = static_cast<PulsePlayback*>(self);
    if (stream != playback->m_stream)
        return;
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED)
        playback->endLocked(QStringLiteral("the sound server ended it: %1").arg(playback->serverErrorLocked()));
}

void PulsePlayback::streamWants(pa_stream* stream, size_t bytes, void* self)
{
    auto* playback = static_cast<PulsePlayback*>(self);
    if (stream == playback->m_stream && playback->m_clip)
        playback->writeLocked(bytes);
}

void PulsePlayback::writeLocked(size_t bytes)
{
    const QByteArray& samples = m_clip->samples;
    const size_t frame = pa_frame_size(pa_stream_get_sample_spec(m_stream));
    size_t count = std::min(bytes, size_t(samples.size() - m_written));
    count -= count % frame;
    if (count == 0)
        return;
    // Copied by the library: the clip may go before the server plays it.
    if (pa_stream_write(m_stream, samples.constData() + m_written, count, nullptr, 0, PA_SEEK_RELATIVE) < 0) {
        endLocked(serverErrorLocked());
        return;
    }
    m_written += qsizetype(count);
    if (m_written < samples.size())
        return;
    m_drain = pa_stream_drain(m_stream, &PulsePlayback::streamDrained, this);
    if (!m_drain)
        endLocked(serverErrorLocked());
}

void PulsePlayback::streamDrained(pa_stream* stream, int success, void* self)
{
    auto* playback = static_cast<PulsePlayback*>(self);
    if (stream != playback->m_stream)
        return;
    playback->endLocked(success ? QString() : playback->serverErrorLocked());
}

void PulsePlayback::endLocked(const QString& failure)
{
    if (!m_clip)
        return;
    m_clip.reset();
    QMetaObject::invokeMethod(
        this, [this, generation = m_generation, failure] { ended(generation, failure); }, Qt::QueuedConnection);
}

void PulsePlayback::ended(quint64 generation, const QString& failure)
{
    if (generation != m_generation)
        return;
    if (m_mainloop) {
        PulseMainloopLock lock(m_mainloop);
        releaseStreamLocked();
    }
    if (!failure.isEmpty())
        qCWarning(Log::audio()).noquote() << QStringLiteral("%1 could not play: %2").arg(m_name, failure);
    Q_EMIT finished();
}

QString PulsePlayback::serverErrorLocked() const
{
    return QString::fromUtf8(pa_strerror(m_context ? pa_context_errno(m_context) : PA_ERR_CONNECTIONREFUSED));
}

void PulsePlayback::releaseStreamLocked()
{
    if (m_drain) {
        if (pa_operation_get_state(m_drain) == PA_OPERATION_RUNNING)
            pa_operation_cancel(m_drain);
        pa_operation_unref(m_drain);
        m_drain = nullptr;
    }
    if (!m_stream)
        return;
    pa_stream_set_write_callback(m_stream, nullptr, nullptr);
    switch (pa_stream_get_state(m_stream)) {
    case PA_STREAM_CREATING:
        pa_stream_set_state_callback(m_stream, &dropWhenSettled, nullptr);
        break;
    case PA_STREAM_READY:
        pa_stream_set_state_callback(m_stream, nullptr, nullptr);
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
        break;
    default:
        pa_stream_set_state_callback(m_stream, nullptr, nullptr);
        pa_stream_unref(m_stream);
        break;
    }
    m_stream = nullptr;
}

void PulsePlayback::releaseContextLocked()
{
    releaseStreamLocked();
    if (!m_context)
        return;
    pa_context_set_state_callback(m_context, nullptr, nullptr);
    pa_context_disconnect(m_context);
    pa_context_unref(m_context);
    m_context = nullptr;
}

} // namespace velkin
