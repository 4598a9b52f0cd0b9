/*
 * Fetches a voice's sample line in a coroutine, plays it and reports its end once. Each play takes
 * a ticket from the gate, and the fetch checks it after waiting, so an overtaken request ends
 * silently. Failure and the end of the clip both go through finish.
 */
#include "Audio/VoiceSampler.h"

#include "Core/Settings/VoiceCatalog.h"
#include "Core/Support/Detach.h"
#include "Core/Support/ErrorText.h"
#include "Core/Support/Log.h"

#include <QPointer>

namespace velkin {

VoiceSampler::VoiceSampler(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_player({ [this] { return m_rate; } })
{
    connect(&m_player, &SentenceAudioPlayer::clipEnded, this, [this] { finish(m_playerTicket); });
}

VoiceSampler::~VoiceSampler() = default;

void VoiceSampler::play(const QString& voiceID, double rate, std::function<void()> finished)
{
    stop();
    const int ticket = m_gate.begin();
    m_finished = std::move(finished);
    m_rate = rate;
    const Voice& voice = VoiceCatalog::voice(voiceID);
    detach(fetchAndPlay(ticket, voice.id, VoiceCatalog::sampleLine(voice)), this, Log::audio());
}

void VoiceSampler::stop()
{
    m_gate.stop();
    m_player.stopImmediately();
    m_finished = nullptr;
}

QCoro::Task<void> VoiceSampler::fetchAndPlay(int ticket, QString voiceID, QString line)
{
    // The sampler may be destroyed while the fetch is suspended, so the guard is tested before any
    // member is touched.
    QPointer guard { this };
    QByteArray audio;
    try {
        audio = co_await m_dependencies.synthesize(voiceID, line);
    } catch (...) {
        if (guard && m_gate.isCurrent(ticket)) {
            qCWarning(Log::audio()).noquote() << QStringLiteral("Voice sample failed: %1").arg(errorText(std::current_exception()));
            finish(ticket);
        }
        co_return;
    }
    if (!guard || !m_gate.isCurrent(ticket))
        co_return;
    // The player's end signal carries no ticket, so the one it belongs to is noted before the clip
    // is queued.
    m_playerTicket = ticket;
    m_player.enqueue(audio);
}

void VoiceSampler::finish(int ticket)
{
    if (!m_gate.finish(ticket))
        return;
    // Emptied before the call, so a callback that starts another sample does not have its new
    // m_finished overwritten.
    if (const std::function<void()> finished = std::exchange(m_finished, nullptr))
        finished();
}

} // namespace velkin
