#include "Audio/SentenceAudioPlayer.h"

#include "Core/Support/Log.h"

#include <QAudioOutput>
#include <QBuffer>
#include <QMediaPlayer>

namespace velkin {

SentenceAudioPlayer::SentenceAudioPlayer(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
{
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
    if (m_currentPlayer || m_isStopped)
        return;
    if (m_queuedClips.isEmpty()) {
        releaseWaiters();
        return;
    }
    auto* player = new QMediaPlayer(this);
    auto* output = new QAudioOutput(player);
    auto* clip = new QBuffer(player);
    clip->setData(m_queuedClips.takeFirst());
    clip->open(QIODevice::ReadOnly);
    player->setAudioOutput(output);
    connect(player, &QMediaPlayer::mediaStatusChanged, this, [this, player](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            finish(player);
    });
    // An undecodable clip (not audio, or empty) reports an error and then
    // never ends; it is skipped.
    connect(player, &QMediaPlayer::errorOccurred, this, [this, player](QMediaPlayer::Error, const QString& reason) {
        if (player != m_currentPlayer)
            return;
        qCCritical(Log::audio()).noquote() << QStringLiteral("Could not decode clip: %1").arg(reason);
        finish(player);
    });
    m_currentPlayer = player;
    // The file name only tells the decoder what to expect.
    player->setSourceDevice(clip, QUrl(QStringLiteral("clip.mp3")));
    player->setPlaybackRate(m_dependencies.rate());
    player->play();
}

void SentenceAudioPlayer::finish(QMediaPlayer* player)
{
    if (player != m_currentPlayer)
        return;
    m_currentPlayer = nullptr;
    player->stop();
    player->deleteLater();
    Q_EMIT clipEnded();
    playNext();
}

QCoro::Task<void> SentenceAudioPlayer::waitUntilFinished()
{
    if (!m_currentPlayer && m_queuedClips.isEmpty())
        co_return;
    OneShot<std::monostate> finished;
    m_finishedWaiters.append(finished);
    co_await finished;
}

void SentenceAudioPlayer::stopImmediately()
{
    m_isStopped = true;
    m_queuedClips.clear();
    if (QMediaPlayer* player = m_currentPlayer) {
        m_currentPlayer = nullptr;
        player->stop();
        player->deleteLater();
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
