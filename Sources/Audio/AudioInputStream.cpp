#include "Audio/AudioInputStream.h"

#include "Audio/AudioStartError.h"
#include "Core/Support/Log.h"

#include <QAudioSource>
#include <QIODevice>
#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <cstring>
#include <vector>

namespace velkin {

namespace {

// Receives the audio layer's bytes, which come in pieces of any size, and
// hands them on in whole buffers of AudioInputStream::bufferFrames frames.
// At most one buffer is held.
class FrameSink final : public QIODevice {
public:
    FrameSink(int channelCount, int sampleRate, AudioInputStream::BufferHandler onBuffer)
        : m_channelCount(channelCount)
        , m_sampleRate(sampleRate)
        , m_onBuffer(std::move(onBuffer))
        , m_buffer(size_t(AudioInputStream::bufferFrames) * size_t(channelCount))
    {
        open(QIODevice::WriteOnly);
    }

    // Hands on the frames of a part-filled buffer, so that the end of what
    // was heard is not lost when capture stops.
    void flush()
    {
        const qint64 frameBytes = qint64(sizeof(float)) * m_channelCount;
        const qint64 frames = m_filled / frameBytes;
        if (frames > 0)
            m_onBuffer(AudioFrames { std::span(m_buffer).first(size_t(frames * m_channelCount)), m_channelCount,
                m_sampleRate });
        m_filled = 0;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* data, qint64 size) override
    {
        const auto capacity = qint64(m_buffer.size() * sizeof(float));
        qint64 offset = 0;
        while (offset < size) {
            const qint64 piece = std::min(size - offset, capacity - m_filled);
            std::memcpy(reinterpret_cast<char*>(m_buffer.data()) + m_filled, data + offset, size_t(piece));
            m_filled += piece;
            offset += piece;
            if (m_filled == capacity) {
                m_onBuffer(AudioFrames { m_buffer, m_channelCount, m_sampleRate });
                m_filled = 0;
            }
        }
        return size;
    }

private:
    int m_channelCount;
    int m_sampleRate;
    AudioInputStream::BufferHandler m_onBuffer;
    std::vector<float> m_buffer;
    qint64 m_filled = 0;
};

} // namespace

struct AudioInputStream::Shared {
    // Lives on the main thread: the context of failures sent back.
    QObject mainContext;
    // Main thread only; null once the stream is gone.
    AudioInputStream* stream = nullptr;
    // Set on the main thread when the audio thread is left behind, while that
    // thread is held inside the audio layer: what it does once it comes back
    // reaches nobody.
    std::atomic<bool> isAbandoned = false;
    // Audio thread only.
    std::unique_ptr<FrameSink> sink;
    std::unique_ptr<QAudioSource> source;
};

AudioInputStream::AudioInputStream(QString owner)
    : m_owner(std::move(owner))
{
    startAudioThread();
}

AudioInputStream::~AudioInputStream()
{
    stop();
    m_shared->stream = nullptr;
    m_thread->quit();
    m_thread->wait();
    delete m_worker;
    delete m_shared;
    delete m_thread;
}

void AudioInputStream::startAudioThread()
{
    m_thread = new QThread;
    m_worker = new QObject;
    m_shared = new Shared;
    m_shared->stream = this;
    m_thread->setObjectName(m_owner + QStringLiteral(" audio"));
    m_worker->moveToThread(m_thread);
    m_thread->start(QThread::TimeCriticalPriority);
}

void AudioInputStream::leaveAudioThreadBehind()
{
    // The platform's audio layer never came back; joining would hang the
    // application, so the thread and what it may touch are let go, and the
    // next start (the spare microphone, most often) gets a thread of its own.
    qCCritical(Log::audio()) << "Leaving the audio thread of" << m_owner << "behind";
    m_shared->stream = nullptr;
    m_shared->isAbandoned = true;
    m_thread->quit();
    startAudioThread();
}

bool AudioInputStream::runOnAudioThread(std::function<void()> work)
{
    const auto done = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(m_worker, [work = std::move(work), done] {
        work();
        done->release();
    });
    if (done->tryAcquire(1, int(std::chrono::milliseconds(answerLimit).count())))
        return true;
    qCCritical(Log::audio()) << "The audio layer of" << m_owner << "did not answer";
    leaveAudioThreadBehind();
    return false;
}

int AudioInputStream::start(const QAudioDevice& device, BufferHandler onBuffer, std::function<void()> onFailure)
{
    stop();
    QAudioFormat format = device.preferredFormat();
    if (device.isNull() || format.sampleRate() <= 0 || format.channelCount() <= 0)
        throw AudioStartError::noInputDevice(m_owner);
    format.setSampleFormat(QAudioFormat::Float);
    // One channel, mixed by the sound server: the platform's audio layer
    // cannot name the channels of an interface with many, and aborts the
    // process that opens one of 32.
    format.setChannelConfig(QAudioFormat::ChannelConfigMono);

    const int generation = ++m_generation;
    const auto error = std::make_shared<QAudio::Error>(QAudio::NoError);
    Shared* shared = m_shared;
    const bool answered = runOnAudioThread([shared, device, format, onBuffer = std::move(onBuffer), error, generation] {
        shared->sink = std::make_unique<FrameSink>(format.channelCount(), format.sampleRate(),
            [shared, onBuffer](const AudioFrames& frames) {
                if (!shared->isAbandoned)
                    onBuffer(frames);
            });
        shared->source = std::make_unique<QAudioSource>(device, format);
        QAudioSource* source = shared->source.get();
        // Small pieces: what is still with the sound server when capture
        // stops is lost, so little may wait there.
        source->setBufferSize(
            format.bytesForDuration(std::chrono::duration_cast<std::chrono::microseconds>(serverPiece).count()));
        source->start(shared->sink.get());
        if (shared->isAbandoned) {
            // Came back after the stream gave up waiting: nobody listens.
            shared->source.reset();
            shared->sink.reset();
            return;
        }
        *error = source->error();
        if (*error != QAudio::NoError) {
            shared->source.reset();
            shared->sink.reset();
            return;
        }
        QObject::connect(source, &QAudioSource::stateChanged, source, [shared, source, generation](QAudio::State state) {
            if (state != QAudio::StoppedState || source->error() == QAudio::NoError)
                return;
            QMetaObject::invokeMethod(&shared->mainContext, [shared, generation] {
                if (shared->stream)
                    shared->stream->fail(generation);
            });
        });
    });
    if (!answered)
        throw AudioStartError::noAnswer(m_owner);
    if (*error != QAudio::NoError)
        throw AudioStartError::platform(*error);
    m_onFailure = std::move(onFailure);
    m_isRunning = true;
    return format.sampleRate();
}

void AudioInputStream::fail(int generation)
{
    if (generation != m_generation || !m_isRunning)
        return;
    stop();
    // A copy: the callback may start the stream again, which replaces it.
    if (const auto onFailure = m_onFailure)
        onFailure();
}

void AudioInputStream::stop()
{
    if (!m_isRunning)
        return;
    m_isRunning = false;
    ++m_generation;
    Shared* shared = m_shared;
    runOnAudioThread([shared] {
        if (shared->source)
            shared->source->stop();
        if (shared->sink)
            shared->sink->flush();
        shared->source.reset();
        shared->sink.reset();
    });
}

} // namespace velkin
