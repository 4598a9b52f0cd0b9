/*
 * Turns a stream of microphone chunks and levels into transcripts. Chunks go through receive()
 * into a short ring, or straight to the current utterance; levels go through heard() to the
 * detector, whose events begin and end utterances. Each utterance then runs through two
 * coroutines: openUtterance() opens its session and handOn() waits for its transcript. Ending and
 * opening can happen in either order, so whichever comes second starts the finishing. Both
 * coroutines can outlive the utterance's time as m_current, and even the listener, so they check
 * again after waiting.
 */
#include "Session/AlwaysOnListener.h"

#include "Core/Support/Detach.h"
#include "Core/Support/ErrorText.h"
#include "Core/Support/Log.h"
#include "Core/Support/Text.h"

#include <QPointer>

namespace velkin {

AlwaysOnListener::AlwaysOnListener(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
{
}

AlwaysOnListener::~AlwaysOnListener()
{
    // The microphone's callbacks reach this object from the audio thread.
    if (m_isRunning)
        m_dependencies.microphone.stop();
}

void AlwaysOnListener::start()
{
    if (m_isRunning)
        return;
    // This may throw, so the flag is set only afterwards; otherwise a failed start would leave the
    // listener looking as if it ran.
    m_dependencies.microphone.start(m_relay.toMain<QByteArray>([this](QByteArray chunk) { receive(chunk); }),
        m_relay.toMain<double>([this](double level) { heard(level); }));
    m_isRunning = true;
    m_failures = 0;
}

void AlwaysOnListener::stop()
{
    if (!m_isRunning)
        return;
    // Cleared first, so that a chunk or level arriving from here on is ignored by receive() and
    // heard().
    m_isRunning = false;
    m_dependencies.microphone.stop();
    dropUtterance();
    m_activity = VoiceActivity();
    m_ring.clear();
    m_wasPaused = false;
    m_ignoreUntil.reset();
}

// While nobody speaks, the chunks of the last moment are kept, so that an
// utterance starts with the words said before the detector noticed them.
void AlwaysOnListener::receive(const QByteArray& chunk)
{
    if (!m_isRunning)
        return;
    // During an utterance the ring is bypassed. beginUtterance() emptied it, so no chunk ends up
    // in two utterances.
    if (m_current) {
        m_current->audio->take(chunk);
        return;
    }
    const TimePoint now = m_dependencies.now();
    m_ring.append({ chunk, now });
    // With preRoll at 400 ms and now at 1000 ms, a chunk from 600 ms stays and one from 599 ms
    // goes.
    m_ring.removeIf([&now](const RingEntry& entry) { return now - entry.at > preRoll; });
}

void AlwaysOnListener::heard(double level)
{
    if (!m_isRunning)
        return;
    const TimePoint now = m_dependencies.now();
    if (m_dependencies.isPaused()) {
        // Runs on each reading during a pause, but only the first finds an utterance to drop.
        dropUtterance();
        m_activity.reset();
        m_wasPaused = true;
        return;
    }
    // True only for the first reading after a pause, and the grace counts from that reading: one
    // at 5000 ms means that levels before 6000 ms are ignored and the one at 6000 ms is used.
    if (std::exchange(m_wasPaused, false))
        m_ignoreUntil = now + grace;
    if (m_ignoreUntil) {
        if (now < *m_ignoreUntil) {
            m_activity.reset();
            return;
        }
        m_ignoreUntil.reset();
    }
    if (const std::optional<VoiceActivity::Event> event = m_activity.update(level, now)) {
        switch (*event) {
        case VoiceActivity::Event::Started:
            beginUtterance();
            break;
        case VoiceActivity::Event::Sustained:
            if (m_dependencies.isBuddyBusy())
                m_dependencies.onBargeIn();
            break;
        case VoiceActivity::Event::Ended:
            endUtterance();
            break;
        }
    }
    // Checked after the event, so the level that starts an utterance is reported, while the one
    // that ends it is not and the 0 from endUtterance() stays last.
    if (m_current)
        m_dependencies.onLevel(level);
}

void AlwaysOnListener::beginUtterance()
{
    QList<QByteArray> heardBefore;
    for (RingEntry& entry : std::exchange(m_ring, {}))
        heardBefore.append(std::move(entry.chunk));
    auto utterance = std::make_shared<Utterance>();
    utterance->audio = SessionAudio::make(SessionAudio::standardHold, std::move(heardBefore));
    m_current = utterance;
    m_dependencies.onHearingChanged(true);
    detach(openUtterance(utterance, m_dependencies.makeTranscriptionProvider()), this, Log::session());
}

QCoro::Task<void> AlwaysOnListener::openUtterance(std::shared_ptr<Utterance> utterance,
    std::shared_ptr<TranscriptionProvider> provider)
{
    // The listener can be destroyed during the wait, so no member may be touched until this guard
    // has been checked.
    QPointer guard(this);
    std::exception_ptr failure;
    try {
        auto opening = utterance->audio->open(std::move(provider), m_dependencies.sleeper);
        co_await opening;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard)
        co_return;
    // A dropped utterance's session is cancelled as it opens; that is no
    // failure of the service.
    if (utterance->dropped)
        co_return;
    if (failure) {
        failed(utterance, failure);
        co_return;
    }
    // stop() drops only m_current. An utterance that had ended but was still opening is dropped
    // here instead.
    if (!m_isRunning) {
        utterance->dropped = true;
        utterance->audio->drop();
        co_return;
    }
    if (utterance->ended)
        finishUtterance(utterance);
}

void AlwaysOnListener::failed(const std::shared_ptr<Utterance>& utterance, std::exception_ptr error)
{
    qCCritical(Log::session()).noquote()
        << QStringLiteral("Always-on: a session didn't open: %1").arg(errorText(error));
    utterance->dropped = true;
    utterance->audio->drop();
    // If the utterance has already ended, m_current is empty or a newer one, whose hearing state
    // must not be disturbed.
    if (m_current == utterance) {
        m_current.reset();
        m_dependencies.onHearingChanged(false);
        m_dependencies.onLevel(0);
    }
    countFailure();
}

void AlwaysOnListener::endUtterance()
{
    if (!m_current)
        return;
    const std::shared_ptr<Utterance> utterance = std::exchange(m_current, nullptr);
    m_dependencies.onHearingChanged(false);
    m_dependencies.onLevel(0);
    utterance->ended = true;
    // Otherwise the opening finishes it as soon as the session opens.
    if (utterance->audio->session())
        finishUtterance(utterance);
}

// Transcripts are handed on in the order the utterances ended, whichever
// session answers first.
void AlwaysOnListener::finishUtterance(const std::shared_ptr<Utterance>& utterance)
{
    const std::shared_ptr<TranscriptionSession> session = utterance->audio->session();
    if (!session)
        return;
    // The new task gets the previous one to wait for, then takes its place as the newest, which
    // forms the chain.
    m_lastFinish = SharedTask<>(handOn(session, utterance, m_lastFinish));
}

QCoro::Task<void> AlwaysOnListener::handOn(std::shared_ptr<TranscriptionSession> session,
    std::shared_ptr<Utterance> utterance, std::optional<SharedTask<>> previous)
{
    QPointer guard(this);
    QString transcript;
    std::exception_ptr failure;
    try {
        auto finishing = session->finish();
        transcript = Text::trimmedWhitespaceAndNewlines(co_await finishing);
    } catch (...) {
        failure = std::current_exception();
    }
    // Awaited after a failure too, so that failures and successes are counted in order: a slow
    // success followed by a quick failure leaves the count at 1, not 0.
    if (previous)
        co_await *previous;
    if (failure) {
        qCCritical(Log::session()).noquote()
            << QStringLiteral("Always-on: a transcript failed: %1").arg(errorText(failure));
        if (guard)
            countFailure();
        co_return;
    }
    if (!guard || !m_isRunning || utterance->dropped)
        co_return;
    // An empty transcript also ends a row of failures, since the service did answer.
    m_failures = 0;
    if (!m_dependencies.isPaused() && !transcript.isEmpty())
        m_dependencies.onUtterance(transcript);
}

void AlwaysOnListener::dropUtterance()
{
    if (!m_current)
        return;
    const std::shared_ptr<Utterance> utterance = std::exchange(m_current, nullptr);
    utterance->dropped = true;
    utterance->audio->drop();
    m_dependencies.onHearingChanged(false);
    m_dependencies.onLevel(0);
}

// Failed openings and failed transcripts share one count. It is zeroed before the report, so the
// next report takes three more failures.
void AlwaysOnListener::countFailure()
{
    if (++m_failures < failuresToGiveUp)
        return;
    m_failures = 0;
    m_dependencies.onRepeatedFailure();
}

} // namespace velkin
