/*
 * Takes clips from a queue through a decode on the thread pool into one output, with playNext()
 * choosing the next step. It runs after a clip is added, after a decode ends and after the output
 * reports a clip over, and starts a decode only when none is pending, which keeps the clips in
 * order. Once queue, decode and output are all empty, it resumes the waiters. A stop raises the
 * generation, so a decode still running finds its number outdated and its result is dropped.
 */
#include "Audio/SentenceAudioPlayer.h"

#include "Audio/ClipDecoder.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"

#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <cmath>

namespace velkin {

namespace {

// The one behind the clip heard is decoded and with the server already.
constexpr int clipsAhead = 2;

// A decoded clip, or why there is none.
using Decoded = std::variant<PcmClip, QString>;

Decoded decodeOffThread(const QByteArray& encoded)
{
    try {
        return ClipDecoder::decode(encoded);
    } catch (const ClipDecodeError& error) {
        return error.message();
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Out of memory for the clip");
    }
}

} // namespace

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
    if (m_isStopped)
        return;
    // With two clips in the output the queue waits here, until finish() brings the count down to
    // one.
    if (!m_isDecoding && !m_queuedClips.isEmpty() && m_clipsInOutput < clipsAhead) {
        m_isDecoding = true;
        const auto rate = double(float(m_dependencies.rate()));
        detach(decode(m_queuedClips.takeFirst(), rate, m_generation), this, Log::audio());
        return;
    }
    if (isIdle())
        releaseWaiters();
}

QCoro::Task<void> SentenceAudioPlayer::decode(QByteArray encoded, double rate, quint64 generation)
{
    QPointer guard { this };
    QFuture<Decoded> decoding = QtConcurrent::run(&decodeOffThread, std::move(encoded));
    Decoded decoded = co_await decoding;
    // The guard comes first, as the generation cannot be read once the player is gone. An outdated
    // decode also leaves `m_isDecoding` alone: it may by now stand for a newer one.
    if (!guard || generation != m_generation)
        co_return;
    m_isDecoding = false;
    if (auto* failure = std::get_if<QString>(&decoded)) {
        qCCritical(Log::audio()).noquote() << QStringLiteral("Could not decode clip: %1").arg(*failure);
        Q_EMIT clipEnded();
        playNext();
        co_return;
    }
    // At rate 1.25 a clip of 24000 Hz is passed on as 30000 Hz and lasts four fifths of its time.
    auto& clip = std::get<PcmClip>(decoded);
    // Played faster or slower than recorded, the sound server resamples it.
    clip.sampleRate = int(std::lround(clip.sampleRate * rate));
    ++m_clipsInOutput;
    m_output.queue(std::move(clip));
    playNext();
}

void SentenceAudioPlayer::finish()
{
    if (m_clipsInOutput == 0)
        return;
    --m_clipsInOutput;
    Q_EMIT clipEnded();
    playNext();
}

bool SentenceAudioPlayer::isIdle() const
{
    return !m_isDecoding && m_queuedClips.isEmpty() && m_clipsInOutput == 0;
}

QCoro::Task<void> SentenceAudioPlayer::waitUntilFinished()
{
    if (isIdle())
        co_return;
    OneShot<std::monostate> finished;
    m_finishedWaiters.append(finished);
    co_await finished;
}

void SentenceAudioPlayer::stopImmediately()
{
    m_isStopped = true;
    ++m_generation;
    m_queuedClips.clear();
    m_isDecoding = false;
    m_clipsInOutput = 0;
    m_output.stop();
    // Comes last: a resumed waiter may enqueue at once, and the resets above would wipe its clip.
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
