#include "Session/InteractionCoordinator.h"

#include "Core/Support/ErrorText.h"
#include "Core/Support/Log.h"

namespace velkin {

namespace {

// The audio of a line, or nothing when synthesis failed (logged; the user
// sees the line instead).
QCoro::Task<std::optional<QByteArray>> synthesized(std::shared_ptr<SpeechSynthesisProvider> speech, QString text)
{
    std::optional<QByteArray> audio;
    try {
        auto synthesis = speech->synthesize(text);
        audio = co_await synthesis;
    } catch (...) {
        qCCritical(Log::session()).noquote()
            << QStringLiteral("TTS failed: %1").arg(errorText(std::current_exception()));
    }
    co_return audio;
}

} // namespace

QCoro::Task<void> InteractionCoordinator::speakText(QString text)
{
    return say(std::move(text), true);
}

QCoro::Task<void> InteractionCoordinator::speakWithoutNote(QString text)
{
    return say(std::move(text), false);
}

// A line of the current turn reaches the turn's chat exactly when the user
// could not hear it.
QCoro::Task<void> InteractionCoordinator::say(QString text, bool noteWhenUnheard)
{
    if (m_dependencies.isSpeechMuted()) {
        if (noteWhenUnheard)
            noteInTurnChat(text);
        co_return;
    }
    if (!m_dependencies.isOutputSilent()) {
        QPointer guard(this);
        auto synthesis = synthesized(m_dependencies.makeSpeechProvider(), text);
        const auto audio = co_await synthesis;
        if (!guard)
            co_return;
        if (audio) {
            m_dependencies.audioPlayer.enqueue(*audio);
            co_await m_dependencies.audioPlayer.waitUntilFinished();
            co_return;
        }
    }
    if (noteWhenUnheard)
        noteInTurnChat(text);
    m_dependencies.overlay.showTextBubble(text);
}

void InteractionCoordinator::noteInTurnChat(const QString& text)
{
    if (store())
        store()->appendNote(text, m_chatIDForCurrentTurn);
}

// A turn that failed inside a chat leaves the line there as a system line,
// heard or not, so the chat says the reply failed; without a chat it is
// noted only when it cannot be heard.
QCoro::Task<void> InteractionCoordinator::speakErrorLine(std::optional<QUuid> chatID)
{
    QPointer guard(this);
    auto probe = m_dependencies.isServerReachable();
    const bool isReachable = co_await probe;
    if (!guard)
        co_return;
    const QString line = (isReachable ? spokenErrorLine : serverDownLine).toString();
    if (chatID && store() && store()->appendLine(line, *chatID)) {
        auto speaking = speakWithoutNote(line);
        co_await speaking;
        co_return;
    }
    auto speaking = speakText(line);
    co_await speaking;
}

QCoro::Task<void> InteractionCoordinator::queueSpeech(QString text, int generation, CancelToken cancel)
{
    if (m_dependencies.isSpeechMuted())
        co_return;
    QPointer guard(this);
    auto synthesis = synthesized(m_dependencies.makeSpeechProvider(), text);
    const auto audio = co_await synthesis;
    if (!guard)
        co_return;
    if (!audio)
        m_dependencies.overlay.showTextBubble(text);
    else if (!cancel.isCancelled() && generation == m_turnGeneration)
        m_dependencies.audioPlayer.enqueue(*audio);
}

QCoro::Task<bool> InteractionCoordinator::speakLine(QString line, std::chrono::milliseconds thinkingFor,
    std::function<void()> onPlay)
{
    if (!m_state.isIdle())
        cancelCurrentTurn(std::nullopt);
    const int generation = ++m_turnGeneration;
    m_speakingLineGeneration = generation;
    cancelHide();
    setState(SessionState::thinking());
    setActivity(BuddyMode::thinking());
    const bool isMuted = m_dependencies.isSpeechMuted();

    // Synthesis runs during the thinking pause.
    auto synthesis = isMuted
        ? SharedTask<std::optional<QByteArray>>()
        : SharedTask<std::optional<QByteArray>>(synthesized(m_dependencies.makeSpeechProvider(), line));
    QPointer guard(this);
    auto thinking = m_dependencies.sleeper.sleep(thinkingFor);
    co_await thinking;
    std::optional<QByteArray> audio;
    if (synthesis.isValid())
        audio = co_await synthesis;
    // A press, a typed turn or another line took over.
    if (!guard || m_turnGeneration != generation)
        co_return false;
    if (onPlay)
        onPlay();
    if (!audio) {
        setState(SessionState::idle());
        setActivity(BuddyMode::followingCursor());
        co_return isMuted;
    }
    setState(SessionState::speaking());
    setActivity(BuddyMode::speaking());
    m_dependencies.audioPlayer.enqueue(*audio);
    co_await m_dependencies.audioPlayer.waitUntilFinished();
    if (guard && m_turnGeneration == generation) {
        setState(SessionState::idle());
        setActivity(BuddyMode::followingCursor());
    }
    co_return true;
}

QCoro::Task<bool> InteractionCoordinator::announce(QString line, std::function<bool()> shouldPlay,
    std::function<void()> onStart)
{
    QPointer guard(this);
    while (!m_state.isIdle() || m_dependencies.isDictating()) {
        auto polling = m_dependencies.sleeper.sleep(m_config.announcementPoll);
        co_await polling;
        if (!guard)
            co_return false;
    }
    // Asked only now, so that news that went stale while it waited is dropped.
    if (!shouldPlay())
        co_return false;
    auto speaking = speakLine(line, std::chrono::milliseconds(0), std::move(onStart));
    co_return co_await speaking;
}

} // namespace velkin
