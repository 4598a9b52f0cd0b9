#include "Audio/PulsePlayback.h"

#include "Audio/PulseContext.h"
#include "Audio/PulseMainloopLock.h"
#include "Core/Support/Log.h"

#include <pulse/pulseaudio.h>

#include <algorithm>

namespace velkin {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The server's buffer for the stream: short enough that a stream's start
// and end are heard at once, long enough that a busy machine keeps it fed.
constexpr pa_usec_t bufferLength = 250 * PA_USEC_PER_MSEC;
// How often the end of a written clip is checked at most and at least.
constexpr pa_usec_t soonestCheck = 5 * PA_USEC_PER_MSEC;
constexpr pa_usec_t latestCheck = 500 * PA_USEC_PER_MSEC;
// What an output's buffer may hold, at most, ahead of what the listener hears.
constexpr pa_usec_t longestOutputBuffer = 2 * PA_USEC_PER_SEC;

pa_sample_spec formatOf(const PcmClip& clip)
{
    return { PA_SAMPLE_S16LE, uint32_t(std::max(clip.sampleRate, 0)), uint8_t(std::clamp(clip.channelCount, 0, 255)) };
}

bool isPlayable(const PcmClip& clip)
{
    const pa_sample_spec format = formatOf(clip);
    return pa_sample_spec_valid(&format) && clip.samples.size() % qsizetype(pa_frame_size(&format)) == 0;
}

// How long `bytes` of `clip`'s samples play.
Clock::duration lengthOf(const PcmClip& clip, qsizetype bytes)
{
    const pa_sample_spec format = formatOf(clip);
    return std::chrono::microseconds(pa_bytes_to_usec(uint64_t(bytes), &format));
}

Clock::duration lengthOf(const PcmClip& clip)
{
    return lengthOf(clip, clip.samples.size());
}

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

void forget(pa_operation*& operation)
{
    if (!operation)
        return;
    if (pa_operation_get_state(operation) == PA_OPERATION_RUNNING)
        pa_operation_cancel(operation);
    pa_operation_unref(operation);
    operation = nullptr;
}

} // namespace

PulsePlayback::PulsePlayback(QString name, QObject* parent)
    : QObject(parent)
    , m_name(std::move(name))
    , m_streamName(m_name.toUtf8())
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &PulsePlayback::deadlinePassed);
}

PulsePlayback::~PulsePlayback()
{
    if (!m_mainloop)
        return;
    {
        PulseMainloopLock lock(m_mainloop);
        m_clips.clear();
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
    queue(std::move(clip));
}

void PulsePlayback::queue(PcmClip clip)
{
    const auto endAtOnce = [this](const QString& failure) {
        QMetaObject::invokeMethod(
            this, [this, generation = m_generation, failure] { ended(generation, failure); }, Qt::QueuedConnection);
    };
    if (clip.samples.isEmpty()) {
        endAtOnce({});
        return;
    }
    if (!isPlayable(clip)) {
        endAtOnce(QStringLiteral("the clip's samples are not in a form the sound server plays"));
        return;
    }
    if (!ensureMainloop()) {
        endAtOnce(QStringLiteral("the sound server's event thread did not start"));
        return;
    }
    {
        PulseMainloopLock lock(m_mainloop);
        m_clips.push_back({ .pcm = std::move(clip) });
        if (m_clips.size() == 1)
            startClockLocked();
        advanceLocked();
    }
    armDeadline();
}

void PulsePlayback::stop()
{
    m_deadline.stop();
    if (!m_mainloop) {
        ++m_generation;
        return;
    }
    PulseMainloopLock lock(m_mainloop);
    ++m_generation;
    m_clips.clear();
    releaseStreamLocked();
}

bool PulsePlayback::ensureMainloop()
{
    if (m_mainloop)
        return true;
    m_mainloop = pa_threaded_mainloop_new();
    if (m_mainloop && pa_threaded_mainloop_start(m_mainloop) >= 0)
        return true;
    if (m_mainloop)
        pa_threaded_mainloop_free(m_mainloop);
    m_mainloop = nullptr;
    return false;
}

void PulsePlayback::advanceLocked()
{
    if (m_clips.empty()) {
        releaseStreamLocked();
        return;
    }
    if (!m_context || !PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context))) {
        connectLocked();
        return;
    }
    // Otherwise the connection starts it once made.
    if (pa_context_get_state(m_context) != PA_CONTEXT_READY)
        return;
    if (m_stream && !streamHoldsClipsLocked()) {
        const pa_sample_spec next = formatOf(m_clips.front().pcm);
        if (!pa_sample_spec_equal(&next, pa_stream_get_sample_spec(m_stream)))
            releaseStreamLocked();
    }
    if (!m_stream)
        startStreamLocked();
    else if (pa_stream_get_state(m_stream) == PA_STREAM_READY)
        writeLocked(pa_stream_writable_size(m_stream));
}

void PulsePlayback::connectLocked()
{
    releaseContextLocked();
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_mainloop), "Velkin");
    if (!m_context) {
        endFirstLocked(QStringLiteral("no connection to the sound server could be made"));
        return;
    }
    pa_context_set_state_callback(m_context, &PulsePlayback::contextChanged, this);
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        endFirstLocked(QStringLiteral("no sound server: %1").arg(serverErrorLocked()));
}

void PulsePlayback::contextChanged(pa_context* context, void* self)
{
    auto* playback = static_cast<PulsePlayback*>(self);
    if (context != playback->m_context || playback->m_clips.empty())
        return;
    const pa_context_state_t state = pa_context_get_state(context);
    if (state == PA_CONTEXT_READY && !playback->m_stream) {
        playback->startClockLocked();
        playback->advanceLocked();
    }
    else if (!PA_CONTEXT_IS_GOOD(state))
        playback->endFirstLocked(QStringLiteral("no sound server: %1").arg(playback->serverErrorLocked()));
}

void PulsePlayback::startStreamLocked()
{
    const pa_sample_spec format = formatOf(m_clips.front().pcm);
    m_stream = pa_stream_new(m_context, m_streamName.constData(), &format, nullptr);
    if (!m_stream) {
        endFirstLocked(serverErrorLocked());
        return;
    }
    m_streamBytes = 0;
    m_takenAtLastTiming = 0;
    pa_stream_set_state_callback(m_stream, &PulsePlayback::streamChanged, this);
    pa_stream_set_write_callback(m_stream, &PulsePlayback::streamWants, this);
    pa_stream_set_started_callback(m_stream, &PulsePlayback::streamStarted, this);
    const auto bufferBytes = uint32_t(pa_usec_to_bytes(bufferLength, &format));
    // The rest as the server sees fit: it starts playing once the buffer is
    // full, or once told that no more is coming.
    const pa_buffer_attr buffer { .maxlength = uint32_t(-1), .tlength = bufferBytes, .prebuf = uint32_t(-1),
        .minreq = uint32_t(-1), .fragsize = uint32_t(-1) };
    if (pa_stream_connect_playback(m_stream, nullptr, &buffer, PA_STREAM_NOFLAGS, nullptr, nullptr) < 0)
        endFirstLocked(serverErrorLocked());
}

void PulsePlayback::streamChanged(pa_stream* stream, void* self)
{
    auto* playback = static_cast<PulsePlayback*>(self);
    if (stream != playback->m_stream)
        return;
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (state == PA_STREAM_READY && !playback->m_clips.empty())
        playback->startClockLocked();
    else if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED)
        playback->endFirstLocked(QStringLiteral("the sound server ended it: %1").arg(playback->serverErrorLocked()));
}

void PulsePlayback::streamWants(pa_stream* stream, size_t bytes, void* self)
{
    auto* playback = static_cast<PulsePlayback*>(self);
    if (stream != playback->m_stream)
        return;
    // The server asks for more once it has played some: a slow server
    // still playing is no hung one. What is left of the first clip is at
    // most its part not written yet and the buffer ahead of it.
    if (playback->streamHoldsClipsLocked()) {
        const Clip& first = playback->m_clips.front();
        playback->countFromNowLocked(lengthOf(first.pcm, first.pcm.samples.size() - first.written)
            + std::chrono::microseconds(bufferLength + longestOutputBuffer));
    }
    playback->writeLocked(bytes);
}

void PulsePlayback::streamStarted(pa_stream* stream, void* self)
{
    auto* playback = static_cast<PulsePlayback*>(self);
    if (stream == playback->m_stream && playback->streamHoldsClipsLocked())
        playback->startClockLocked();
}

void PulsePlayback::writeLocked(size_t bytes)
{
    if (bytes == size_t(-1))
        return;
    const pa_sample_spec* format = pa_stream_get_sample_spec(m_stream);
    const size_t frame = pa_frame_size(format);
    bool wroteAnEnd = false;
    bool isDry = true;
    for (Clip& clip : m_clips) {
        if (clip.isWritten())
            continue;
        const pa_sample_spec form = formatOf(clip.pcm);
        if (!pa_sample_spec_equal(&form, format))
            break;
        size_t count = std::min(bytes, size_t(clip.pcm.samples.size() - clip.written));
        count -= count % frame;
        if (count == 0) {
            isDry = false;
            break;
        }
        // More follows what the server was told was the last: it plays on.
        forget(m_drain);
        // Copied by the library: the clip may go before the server plays it.
        if (pa_stream_write(m_stream, clip.pcm.samples.constData() + clip.written, count, nullptr, 0, PA_SEEK_RELATIVE) < 0) {
            endFirstLocked(serverErrorLocked());
            return;
        }
        clip.written += qsizetype(count);
        m_streamBytes += count;
        bytes -= count;
        if (!clip.isWritten()) {
            isDry = false;
            break;
        }
        clip.end = m_streamBytes;
        wroteAnEnd = true;
    }
    if (!wroteAnEnd)
        return;
    // Nothing more to come for now: the server is told so, and plays out
    // the last part of its buffer, which it would otherwise hold until
    // the buffer is full again.
    if (isDry && !m_drain)
        m_drain = pa_stream_drain(m_stream, &PulsePlayback::streamDrained, this);
    checkHeardLocked();
}

void PulsePlayback::streamDrained(pa_stream* stream, int success, void* self)
{
    auto* playback = static_cast<PulsePlayback*>(self);
    if (stream != playback->m_stream)
        return;
    forget(playback->m_drain);
    if (!success) {
        playback->endFirstLocked(playback->serverErrorLocked());
        return;
    }
    while (playback->streamHoldsClipsLocked() && playback->m_clips.front().isWritten())
        playback->endFirstLocked({});
    playback->advanceLocked();
}

bool PulsePlayback::streamHoldsClipsLocked() const
{
    return m_stream && !m_clips.empty() && m_clips.front().written > 0;
}

void PulsePlayback::checkHeardLocked()
{
    if (m_timing || m_wake || !streamHoldsClipsLocked() || !m_clips.front().isWritten())
        return;
    m_timing = pa_stream_update_timing_info(m_stream, &PulsePlayback::timingUpdated, this);
}

void PulsePlayback::timingUpdated(pa_stream* stream, int success, void* self)
{
    auto* playback = static_cast<PulsePlayback*>(self);
    if (stream != playback->m_stream)
        return;
    forget(playback->m_timing);
    // The end of the stream's last clip may have been heard meanwhile.
    if (!playback->streamHoldsClipsLocked() || !playback->m_clips.front().isWritten())
        return;
    const pa_timing_info* timing = success ? pa_stream_get_timing_info(stream) : nullptr;
    if (!timing) {
        playback->wakeLocked(latestCheck, 0);
        return;
    }
    // What the server has taken from the stream reaches the listener once
    // the output's own buffer ahead of it has played. Taken bytes are
    // counted rather than the time played: a stream that ran dry stops at
    // its last byte, and the time would stop one buffer short of it.
    const auto taken = quint64(std::max<int64_t>(timing->read_index, 0));
    const quint64 end = playback->m_clips.front().end;
    // The server has played more since it was last asked: what is left of
    // the clip has its time from now.
    if (taken > std::exchange(playback->m_takenAtLastTiming, taken))
        playback->countFromNowLocked(std::chrono::microseconds(
            pa_bytes_to_usec(end > taken ? end - taken : 0, pa_stream_get_sample_spec(stream)) + std::min(timing->sink_usec, longestOutputBuffer)));
    if (taken >= end)
        playback->wakeLocked(std::min(timing->sink_usec, longestOutputBuffer), taken);
    else
        playback->wakeLocked(std::clamp(pa_bytes_to_usec(end - taken, pa_stream_get_sample_spec(stream)), soonestCheck, latestCheck), 0);
}

void PulsePlayback::wakeLocked(std::uint64_t after, quint64 heard)
{
    m_heardAtWake = heard;
    m_wake = pa_context_rttime_new(m_context, pa_rtclock_now() + after, &PulsePlayback::wake, this);
}

void PulsePlayback::wake(pa_mainloop_api* api, pa_time_event* event, const struct timeval*, void* self)
{
    auto* playback = static_cast<PulsePlayback*>(self);
    api->time_free(event);
    if (event != playback->m_wake)
        return;
    playback->m_wake = nullptr;
    const quint64 heard = std::exchange(playback->m_heardAtWake, 0);
    while (playback->streamHoldsClipsLocked() && playback->m_clips.front().isWritten() && playback->m_clips.front().end <= heard)
        playback->endFirstLocked({});
    if (playback->streamHoldsClipsLocked())
        playback->checkHeardLocked();
    else
        playback->advanceLocked();
}

void PulsePlayback::endFirstLocked(const QString& failure)
{
    if (m_clips.empty())
        return;
    m_clips.pop_front();
    if (!failure.isEmpty()) {
        releaseStreamLocked();
        for (Clip& clip : m_clips)
            clip.written = 0;
    }
    // The next one plays on from here in the same stream, or waits for a
    // stream of its own.
    if (!m_clips.empty())
        startClockLocked();
    QMetaObject::invokeMethod(
        this, [this, generation = m_generation, failure] { ended(generation, failure); }, Qt::QueuedConnection);
}

void PulsePlayback::startClockLocked()
{
    countFromNowLocked(lengthOf(m_clips.front().pcm));
}

void PulsePlayback::countFromNowLocked(Clock::duration left)
{
    Clip& first = m_clips.front();
    const Clock::time_point fromNow = Clock::now() + left + grace;
    // Time is never taken away: a stream that starts again after running
    // dry gives the clip its whole length again.
    first.deadline = first.deadline == Clock::time_point::max() ? fromNow : std::max(first.deadline, fromNow);
}

void PulsePlayback::ended(quint64 generation, const QString& failure)
{
    if (generation != m_generation)
        return;
    if (!failure.isEmpty()) {
        qCWarning(Log::audio()).noquote() << QStringLiteral("%1 could not play: %2").arg(m_name, failure);
        // The clips after it try again, each on its own.
        if (m_mainloop) {
            PulseMainloopLock lock(m_mainloop);
            advanceLocked();
        }
    }
    armDeadline();
    Q_EMIT finished();
}

void PulsePlayback::armDeadline()
{
    std::optional<Clock::time_point> deadline;
    if (m_mainloop) {
        PulseMainloopLock lock(m_mainloop);
        if (!m_clips.empty())
            deadline = m_clips.front().deadline;
    }
    if (!deadline) {
        m_deadline.stop();
        return;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now());
    m_deadline.start(std::max(left, 0ms));
}

void PulsePlayback::deadlinePassed()
{
    if (!m_mainloop)
        return;
    {
        PulseMainloopLock lock(m_mainloop);
        if (!m_clips.empty() && m_clips.front().deadline <= Clock::now()) {
            endFirstLocked(QStringLiteral("the sound server did not play it within %1 s of its end")
                               .arg(std::chrono::duration<double>(grace).count()));
            return;
        }
    }
    armDeadline();
}

QString PulsePlayback::serverErrorLocked() const
{
    return QString::fromUtf8(pa_strerror(m_context ? pa_context_errno(m_context) : PA_ERR_CONNECTIONREFUSED));
}

void PulsePlayback::releaseStreamLocked()
{
    forget(m_drain);
    forget(m_timing);
    if (m_wake) {
        pa_threaded_mainloop_get_api(m_mainloop)->time_free(m_wake);
        m_wake = nullptr;
        m_heardAtWake = 0;
    }
    if (!m_stream)
        return;
    pa_stream_set_write_callback(m_stream, nullptr, nullptr);
    pa_stream_set_started_callback(m_stream, nullptr, nullptr);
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
    releasePulseContext(m_context);
}

} // namespace velkin
