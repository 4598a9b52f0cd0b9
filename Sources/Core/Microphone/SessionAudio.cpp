/*
 * Buffers audio until a transcription session opens, then passes it straight on. open() races the
 * provider's start against a sleep of the hold time, and attach() empties the buffer into the
 * session when it arrives in time. The state decides what take() and attach() do; it begins as
 * Holding and never returns to it, so an object serves one session.
 */
#include "Core/Microphone/SessionAudio.h"

#include "Core/Support/Race.h"
#include "Core/Support/Sleeper.h"

namespace velkin {

SessionAudioError SessionAudioError::notOpened(std::chrono::milliseconds within)
{
    return SessionAudioError(QStringLiteral("The speech-to-text session didn't open within %1 s.")
                                 .arg(double(within.count()) / 1000.0, 0, 'g', 3));
}

std::shared_ptr<SessionAudio> SessionAudio::make(std::chrono::milliseconds hold, QList<QByteArray> heardBefore)
{
    return std::shared_ptr<SessionAudio>(new SessionAudio(hold, std::move(heardBefore)));
}

// The default hold of 8,000 ms gives 8,000 * 32,000 / 1,000 = 256,000 bytes. Earlier audio goes
// through take() and counts against this limit, so too much of it drops the audio before open() is
// called.
SessionAudio::SessionAudio(std::chrono::milliseconds hold, QList<QByteArray> heardBefore)
    : m_hold(hold)
    , m_limitBytes(qsizetype(hold.count()) * bytesPerSecond / 1000)
{
    for (QByteArray& chunk : heardBefore)
        take(std::move(chunk));
}

void SessionAudio::take(QByteArray chunk)
{
    switch (m_state) {
    case State::Open:
        m_session->send(std::move(chunk));
        return;
    case State::Dropped:
        return;
    case State::Holding:
        break;
    }
    // Checked before the chunk is added; one that fills the limit exactly is still held.
    if (m_heldBytes + chunk.size() > m_limitBytes) {
        // The session is far slower than any service that works: give up on
        // it rather than hold more, and let its opening fail now.
        letGo();
        return;
    }
    m_heldBytes += chunk.size();
    m_held.append(std::move(chunk));
}

QCoro::Task<std::shared_ptr<TranscriptionSession>> SessionAudio::open(
    std::shared_ptr<TranscriptionProvider> provider, Sleeper& sleeper)
{
    // Keeps the object alive while the coroutine is suspended, even if its owner lets go of it.
    const auto self = shared_from_this();
    const CancelToken stopWaiting = m_stopWaiting;
    auto opening = [provider, self]() -> QCoro::Task<std::shared_ptr<TranscriptionSession>> {
        std::shared_ptr<TranscriptionSession> session;
        try {
            auto starting = provider->startSession();
            session = co_await starting;
        } catch (...) {
            self->letGo();
            throw;
        }
        // The audio was given up while the provider was starting, so nobody will use this session.
        if (!self->attach(session)) {
            session->cancel();
            co_return std::shared_ptr<TranscriptionSession>();
        }
        co_return session;
    };
    auto waiting = [&sleeper, hold = m_hold, stopWaiting]() -> QCoro::Task<std::shared_ptr<TranscriptionSession>> {
        co_await sleeper.sleep(hold, stopWaiting);
        co_return std::shared_ptr<TranscriptionSession>();
    };
    // Named first: a temporary awaited in place trips GCC 12.
    auto race = Race::first(std::move(opening), std::move(waiting));
    std::shared_ptr<TranscriptionSession> session = co_await race;
    stopWaiting.cancel();
    // No session means the wait ended first or attach() refused. Letting go sets Dropped, which
    // makes attach() turn away a session that opens later.
    if (!session) {
        letGo();
        throw SessionAudioError::notOpened(m_hold);
    }
    co_return session;
}

bool SessionAudio::attach(const std::shared_ptr<TranscriptionSession>& session)
{
    if (m_state != State::Holding)
        return false;
    m_state = State::Open;
    m_session = session;
    // The held chunks go out in the order they came, before take() can send a newer one.
    for (QByteArray& chunk : std::exchange(m_held, {}))
        m_session->send(std::move(chunk));
    m_heldBytes = 0;
    m_stopWaiting.cancel();
    return true;
}

void SessionAudio::drop()
{
    // letGo() does not touch the session, so an open one has to be cancelled and released here.
    if (m_session)
        m_session->cancel();
    m_session.reset();
    letGo();
}

void SessionAudio::letGo()
{
    m_state = State::Dropped;
    m_held.clear();
    m_heldBytes = 0;
    m_stopWaiting.cancel();
}

} // namespace velkin
