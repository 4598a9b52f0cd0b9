/*
 * Runs a dictation as a chain of coroutines: begin() opens the microphone and then the
 * transcription session, and finish() closes the microphone and starts complete(), which waits for
 * the session, the transcript, the clean-up and the insertion in turn. Steps that resume compare
 * the generation they were started with against m_generation and quit when the two differ.
 * stopWork() releases the audio, the opening and the timer, while end() settles the pill and tells
 * the owner. A second counter, m_displayGeneration, keeps a delayed hide from removing a newer
 * pill.
 */
#include "Session/DictationSession.h"

#include "Core/Dictation/DictationCleanupWait.h"
#include "Core/Support/Deadline.h"
#include "Core/Support/Detach.h"
#include "Core/Support/ErrorText.h"
#include "Core/Support/Log.h"
#include "Core/Support/Sleeper.h"
#include "Core/Support/Text.h"

#include <QPointer>

#include <algorithm>

namespace velkin {

DictationSession::DictationSession(Dependencies dependencies, Config config, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_config(config)
{
}

DictationSession::~DictationSession()
{
    // The microphone's callbacks reach this object from the audio thread.
    stopWork();
}

void DictationSession::begin(bool handsFree)
{
    stopWork();
    const int generation = ++m_generation;
    m_isRunning = true;
    m_isHandsFree = handsFree;
    show(DictationPill { DictationPill::Dictating {} });

    // The microphone opens before the session starts opening, which takes a
    // moment (a token, a provider): words said meanwhile are held by the
    // audio until the session opens.
    m_audio = SessionAudio::make(std::min<std::chrono::milliseconds>(m_config.openTimeout, SessionAudio::standardHold));
    // The captured generation lets received() and heard() drop what an older run's microphone
    // still had queued.
    auto onChunk = m_relay.toMain<QByteArray>([this, generation](QByteArray chunk) { received(chunk, generation); });
    auto onLevel = m_relay.toMain<double>([this, generation](double level) { heard(level, generation); });
    try {
        m_dependencies.microphone.start(std::move(onChunk), std::move(onLevel));
    } catch (...) {
        qCCritical(Log::session()).noquote()
            << QStringLiteral("Dictation's microphone failed: %1").arg(errorText(std::current_exception()));
        failStart(generation, DictationCopy::failed.toString());
        return;
    }
    // Set only once start() has succeeded, so the clean-up after a failed start does not stop a
    // microphone this run never opened.
    m_isMicrophoneOn = true;

    m_opening = SharedTask(openSession(m_dependencies.makeTranscriptionProvider(), m_audio, generation));
    // A provider that fails at once has ended the run already.
    if (generation != m_generation)
        return;
    // Each run needs a new token, because stopWork() has cancelled the former one.
    m_maximumWake = CancelToken();
    detach(endAfterMaximum(generation, m_maximumWake), this, Log::session());
}

void DictationSession::makeHandsFree()
{
    if (m_isRunning)
        m_isHandsFree = true;
}

QCoro::Task<std::shared_ptr<TranscriptionSession>> DictationSession::openSession(
    std::shared_ptr<TranscriptionProvider> provider, std::shared_ptr<SessionAudio> audio, int generation)
{
    QPointer guard(this);
    std::exception_ptr failure;
    std::shared_ptr<TranscriptionSession> session;
    try {
        auto opening = audio->open(std::move(provider), m_dependencies.sleeper);
        session = co_await opening;
    } catch (...) {
        // Kept for after the generation check, so that the error of an abandoned run is dropped
        // without a log line or a note.
        failure = std::current_exception();
    }
    // A run stopped meanwhile dropped its audio, which cancels the session.
    if (!guard || generation != m_generation)
        co_return std::shared_ptr<TranscriptionSession>();
    if (failure) {
        qCCritical(Log::session()).noquote()
            << QStringLiteral("Dictation couldn't start: %1").arg(errorText(failure));
        failStart(generation, DictationCopy::failed.toString());
        // The empty result also ends a complete() that was already waiting for this opening.
        co_return std::shared_ptr<TranscriptionSession>();
    }
    co_return session;
}

void DictationSession::received(const QByteArray& chunk, int generation)
{
    if (generation == m_generation && m_audio)
        m_audio->take(chunk);
}

void DictationSession::heard(double level, int generation)
{
    if (generation == m_generation && m_isMicrophoneOn)
        m_dependencies.setAudioLevel(level);
}

QCoro::Task<void> DictationSession::endAfterMaximum(int generation, CancelToken wake)
{
    QPointer guard(this);
    co_await m_dependencies.sleeper.sleep(m_config.maximum, wake);
    // finish() cancels the token without changing the generation, so both have to be tested.
    if (guard && !wake.isCancelled() && generation == m_generation)
        finish();
}

void DictationSession::finish()
{
    if (!m_isRunning || m_isFinishing)
        return;
    // Comes before complete() is started, so that the chunks still queued reach m_audio, under an
    // unchanged generation, before the transcript is asked for.
    stopMicrophone();
    m_maximumWake.cancel();
    m_isFinishing = true;
    detach(complete(m_generation), this, Log::session());
}

QCoro::Task<void> DictationSession::complete(int generation)
{
    QPointer guard(this);
    if (!m_opening)
        co_return;
    // A copy, because cancel() or begin() can reset m_opening during the wait.
    const auto opening = *m_opening;
    const std::shared_ptr<TranscriptionSession> session = co_await opening;
    // Whoever changed the generation has ended the run already.
    if (!guard || generation != m_generation || !session)
        co_return;

    QString transcript;
    try {
        auto finishing = session->finish();
        transcript = co_await finishing;
    } catch (...) {
        // Nothing usable was heard.
        qCCritical(Log::session()).noquote()
            << QStringLiteral("Dictation's transcript failed: %1").arg(errorText(std::current_exception()));
    }
    if (!guard || generation != m_generation)
        co_return;
    const QString text = Text::trimmedWhitespaceAndNewlines(transcript);
    // A failed transcript leaves the text empty too, so failure and silence end with the same
    // note.
    if (text.isEmpty()) {
        end(DictationCopy::didntCatch.toString());
        co_return;
    }

    show(DictationPill { DictationPill::Writing {} });
    auto cleaning = cleanedText(text);
    const std::optional<QString> cleaned = co_await cleaning;
    if (!guard || generation != m_generation)
        co_return;
    // An empty clean-up answer counts as no answer, so the clean-up cannot erase what was said.
    const QString chosen = cleaned && !cleaned->isEmpty() ? *cleaned : text;

    auto inserting = m_dependencies.insert(chosen);
    const InsertOutcome outcome = co_await inserting;
    if (!guard || generation != m_generation)
        co_return;
    switch (outcome) {
    case InsertOutcome::Pasted:
        // The owner gets the text while isRunning() is still true; end() clears that afterwards.
        m_dependencies.onPasted(chosen);
        end(std::nullopt);
        break;
    case InsertOutcome::Copied:
        end(DictationCopy::copied.toString());
        break;
    }
}

// The server's text when it answers well and in time; nothing otherwise, so
// that the raw transcript is inserted. A late answer is dropped unseen.
QCoro::Task<std::optional<QString>> DictationSession::cleanedText(QString text)
{
    const auto wait = DictationCleanupWait::of(
        m_config.cleanupTimeout, m_config.cleanupPerWord, DictationCleanupWait::wordCount(text));
    // The lambda captures copies instead of this, so the clean-up does not depend on the session
    // outliving the wait.
    auto cleaning = [cleanUp = m_dependencies.cleanUp, text, words = m_dependencies.words()]()
        -> QCoro::Task<std::optional<QString>> {
        try {
            auto answer = cleanUp(text, words);
            co_return co_await answer;
        } catch (...) {
            co_return std::nullopt;
        }
    };
    auto racing = Deadline::first(m_dependencies.sleeper, wait, std::move(cleaning));
    co_return co_await racing;
}

void DictationSession::end(std::optional<QString> note)
{
    m_isRunning = false;
    m_isFinishing = false;
    if (note) {
        show(DictationPill { DictationPill::Note { *note } });
        hideAfter(m_config.noteDuration);
    } else {
        show(std::nullopt);
    }
    // Called last, with the flags already cleared, so that a begin() made from this callback is
    // not undone here.
    m_dependencies.onEnded();
}

void DictationSession::show(std::optional<DictationPill> pill)
{
    ++m_displayGeneration;
    m_dependencies.display(std::move(pill));
}

// A change of the pill in between (a new run, a new note) keeps it.
void DictationSession::hideAfter(std::chrono::milliseconds delay)
{
    // The display number is taken at the call. If a note was display 4 and a new run then shows
    // display 5, the timer wakes, finds that 4 is not 5 and leaves the new pill alone.
    auto hiding = [guard = QPointer(this), sleeper = &m_dependencies.sleeper, delay,
                      shown = m_displayGeneration]() -> QCoro::Task<void> {
        co_await sleeper->sleep(delay);
        if (guard && shown == guard->m_displayGeneration)
            guard->show(std::nullopt);
    };
    detach(std::move(hiding), this, Log::session());
}

void DictationSession::cancel(DictationCancel reason)
{
    if (!m_isRunning)
        return;
    // Raised before the work stops, so that chunks drained by stopMicrophone() are refused and
    // coroutines waiting on this run quit when they resume.
    ++m_generation;
    stopWork();
    m_isRunning = false;
    switch (reason) {
    case DictationCancel::Tap:
        // What the pill shows stays a moment, so that a tap does not flicker.
        hideAfter(m_config.tapLinger);
        break;
    case DictationCancel::Escape:
        show(std::nullopt);
        break;
    }
}

void DictationSession::failStart(int generation, QString note)
{
    // A run that has ended or been replaced is left alone, so a late failure cannot put its note
    // over a newer run.
    if (generation != m_generation || !m_isRunning)
        return;
    ++m_generation;
    stopWork();
    end(std::move(note));
}

void DictationSession::stopMicrophone()
{
    if (!m_isMicrophoneOn)
        return;
    m_dependencies.microphone.stop();
    // The last words are still on their way from the audio thread.
    m_relay.drain();
    // Cleared after the drain, because heard() ignores levels once it is false. The zero is sent
    // last, so that no drained level overwrites it.
    m_isMicrophoneOn = false;
    m_dependencies.setAudioLevel(0);
}

void DictationSession::stopWork()
{
    stopMicrophone();
    // Dropped explicitly, because openSession() may still hold its own pointer to the audio, and
    // releasing this one would then not end it.
    if (m_audio)
        m_audio->drop();
    m_audio.reset();
    m_opening.reset();
    m_maximumWake.cancel();
    // Left true, this would make finish() ignore the next run.
    m_isFinishing = false;
}

} // namespace velkin
