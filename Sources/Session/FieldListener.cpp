/*
 * Turns key presses into text: begin() opens the microphone and a transcription session, and
 * finish() stops listening and detaches deliver(), which waits for the transcript and hands it
 * over. A new press may start while older transcripts are still coming, because each deliver()
 * owns a copy of its press's opening while m_audio and m_opening move on. When a transcript
 * arrives, m_isListening decides whether it goes to the owner or into m_heldOver.
 */
#include "Session/FieldListener.h"

#include "Core/Support/Detach.h"
#include "Core/Support/ErrorText.h"
#include "Core/Support/Log.h"
#include "Core/Support/Text.h"

#include <QPointer>

namespace velkin {

FieldListener::FieldListener(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
{
}

FieldListener::~FieldListener()
{
    // The microphone's callbacks reach this object from the audio thread.
    if (m_isListening)
        m_dependencies.microphone.stop();
}

void FieldListener::handleHotkey(HotkeyEvent event)
{
    if (event == HotkeyEvent::Pressed)
        begin();
    else
        finish();
}

void FieldListener::begin()
{
    if (m_isListening)
        return;
    const int generation = ++m_generation;
    m_isListening = true;
    m_dependencies.setActivity(BuddyMode::listening());
    // An earlier press still finishing keeps its own audio and session.
    m_audio = SessionAudio::make();
    m_opening = Opening(m_audio->open(m_dependencies.makeTranscriptionProvider(), m_dependencies.sleeper));

    auto onChunk = m_relay.toMain<QByteArray>([this, generation](QByteArray chunk) { received(chunk, generation); });
    auto onLevel = m_relay.toMain<double>([this](double level) { m_dependencies.setAudioLevel(level); });
    try {
        m_dependencies.microphone.start(std::move(onChunk), std::move(onLevel));
    } catch (...) {
        qCCritical(Log::session()).noquote()
            << QStringLiteral("Field microphone failed: %1").arg(errorText(std::current_exception()));
        // Raised so that chunks relayed before the failure no longer match and are ignored.
        ++m_generation;
        m_audio->drop();
        m_audio.reset();
        m_opening.reset();
        m_isListening = false;
        m_dependencies.setAudioLevel(0);
        m_dependencies.setActivity(BuddyMode::followingCursor());
    }
}

void FieldListener::received(const QByteArray& chunk, int generation)
{
    if (generation == m_generation && m_audio)
        m_audio->take(chunk);
}

void FieldListener::finish()
{
    if (!m_isListening)
        return;
    // Can be cleared before the drain, because received() tests the generation and not this flag,
    // so the last chunks still get through.
    m_isListening = false;
    m_dependencies.microphone.stop();
    // The last words are still on their way from the audio thread.
    m_relay.drain();
    // Set after the drain, so that a queued level cannot overwrite the zero.
    m_dependencies.setAudioLevel(0);
    m_dependencies.setActivity(BuddyMode::thinking());
    detach(deliver(m_opening), this, Log::session());
}

QCoro::Task<void> FieldListener::deliver(std::optional<Opening> opening)
{
    QPointer guard(this);
    QString text;
    if (opening) {
        try {
            const std::shared_ptr<TranscriptionSession> session = co_await *opening;
            auto finishing = session->finish();
            text = Text::trimmedWhitespaceAndNewlines(co_await finishing);
        } catch (...) {
            qCCritical(Log::session()).noquote()
                << QStringLiteral("Field transcription failed: %1").arg(errorText(std::current_exception()));
        }
    }
    if (!guard)
        co_return;
    QStringList parts;
    // Held text comes first and empty parts are skipped: "buy milk" held and "and eggs" new give
    // "buy milk and eggs". After a failed transcription, the held text goes out alone.
    for (const QString& part : { m_heldOver, text }) {
        if (!part.isEmpty())
            parts.append(part);
    }
    const QString combined = parts.join(u' ');
    // The user pressed again while this transcript came: the text waits
    // for the next delivery, and the new press keeps the companion.
    if (m_isListening) {
        m_heldOver = combined;
        co_return;
    }
    // Emptied before the callback, so that the same words are not delivered again with the next
    // transcript.
    m_heldOver.clear();
    m_dependencies.setActivity(BuddyMode::followingCursor());
    if (!combined.isEmpty())
        m_dependencies.onTranscript(combined);
}

} // namespace velkin
