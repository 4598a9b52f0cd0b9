#include "Audio/SentenceAudioPlayer.h"

#include "Audio/ClipDecoder.h"
#include "Core/Support/Log.h"

#include <cmath>

namespace velkin {

SentenceAudioPlayer::SentenceAudioPlayer(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_output(QStringLiteral("Velkin speech"))
{
    connect(&m_output, &PulsePlayback::finished, this, &SentenceAudioPlayer::finish);
}

SentenceAudioPlayer::~SentenceAudioPlayer()
{
    // A waiter that is never resumed would leak its coroutine frame.
    stopImmediately();
}

void SentenceAudioPlayer::enqueue(QByteArray audio)
{
    m_isStopped = false;
    m_queuedClips.append(std::move(audio));
    playNext();
}

void SentenceAudioPlayer::playNext()
{
    if (m_isPlaying || m_isStopped)
        return;
    if (m_queuedClips.isEmpty()) {
        releaseWaiters();
        return;
    }
    const QByteArray encoded = m_queuedClips.takeFirst();
    const auto rate = float(m_dependencies.rate());
    PcmClip clip;
    try {
        clip = ClipDecoder::decode(encoded);
    } catch (const ClipDecodeError& error) {
        qCCritical(Log::audio()).noquote() << QStringLiteral("Could not decode clip: %1").arg(error.message());
        Q_EMIT clipEnded();
        playNext();
        return;
    }
    // Played faster or slower than recorded, the sound server resamples it.
    clip.sampleRate = int(std::lround(clip.sampleRate * double(rate)));
    m_isPlaying = true;
    m_output.play(std::move(clip));
}

void SentenceAudioPlayer::finish()
{
    if (!m_isPlaying)
        return;
    m_isPlaying = false;
    Q_EMIT clipEnded();
    playNext();
}

QCoro::Task<void> SentenceAudioPlayer::waitUntilFinished()
{
    if (!m_isPlaying && m_queuedClips.isEmpty())
        co_return;
    OneShot<std::monostate> finished;
    m_finishedWaiters.append(finished);
    co_await finished;
}

void SentenceAudioPlayer::stopImmediately()
{
    m_isStopped = true;
    m_queuedClips.clear();
    if (m_isPlaying) {
        m_isPlaying = false;
        m_output.stop();
    }
    releaseWaiters();
}

void SentenceAudioPlayer::releaseWaiters()
{
    // Taken first: a resumed waiter may enqueue or wait again.
    const QList<OneShot<std::monostate>> waiters = std::exchange(m_finishedWaiters, {});
    for (auto waiter : waiters)
        waiter.resolve({});
}

} // namespace velkin
