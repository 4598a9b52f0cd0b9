#include "Session/InteractionCoordinator.h"

#include "Core/Support/Deadline.h"
#include "Core/Support/ErrorText.h"
#include "Core/Support/Log.h"

#include <QScopeGuard>

#include <limits>

namespace velkin {

void InteractionCoordinator::handleHotkey(HotkeyEvent event)
{
    if (event == HotkeyEvent::Pressed)
        press();
    else
        release();
}

void InteractionCoordinator::pressFromMic()
{
    m_highlightsThisPress = false;
    const auto restore = qScopeGuard([this] { m_highlightsThisPress = true; });
    press();
}

void InteractionCoordinator::press()
{
    if (!m_dependencies.isHotkeyEnabled()) {
        m_isIgnoringPress = true;
        m_dependencies.onIgnoredPress();
        return;
    }
    m_isIgnoringPress = false;
    if (!m_state.isIdle())
        cancelCurrentTurn(std::nullopt);
    m_pressedAt = m_dependencies.clock.now();
    beginListening();
}

void InteractionCoordinator::beginListening()
{
    if (!m_dependencies.isReadyToListen()) {
        m_dependencies.onBlocked();
        return;
    }
    // The microphone opens first, at the press: what follows takes a moment
    // (the companion shown, the chat begun, the screens grabbed, the session
    // opening), and words said meanwhile are held by the audio until the
    // session opens. Its callbacks come on the audio thread and only hop to
    // this one, in order.
    const auto audio = SessionAudio::make();
    auto onChunk = m_microphoneRelay.toMain<QByteArray>([held = std::weak_ptr(audio)](QByteArray chunk) {
        if (const auto audio = held.lock())
            audio->take(chunk);
    });
    auto onLevel = m_microphoneRelay.toMain<double>([this](double level) { setAudioLevel(level); });
    std::exception_ptr microphoneFailure;
    try {
        m_dependencies.microphone.start(std::move(onChunk), std::move(onLevel));
    } catch (...) {
        microphoneFailure = std::current_exception();
    }

    m_attachmentsForCurrentTurn = m_dependencies.pendingAttachments();
    const int generation = openTurn();
    setState(SessionState::listening());
    setActivity(BuddyMode::listening());
    if (microphoneFailure) {
        qCCritical(Log::session()).noquote()
            << QStringLiteral("Microphone failed: %1").arg(errorText(microphoneFailure));
        m_outcomeForCurrentTurn = TurnOutcome::Failed;
        finishTurn(generation);
        return;
    }
    if (m_highlightsThisPress)
        m_dependencies.overlay.beginHighlight();
    m_captureTask = startCapture();
    m_listeningSetup = startListeningSetup(m_dependencies.makeTranscriptionProvider(), audio, generation);
}

SharedTask<QList<DisplayCapture>> InteractionCoordinator::startCapture()
{
    return SharedTask<QList<DisplayCapture>>::start(
        [capture = &m_dependencies.screenCapture] { return capture->captureAllDisplays(); });
}

InteractionCoordinator::ListeningSetup InteractionCoordinator::startListeningSetup(
    std::shared_ptr<TranscriptionProvider> provider, std::shared_ptr<SessionAudio> audio, int generation)
{
    auto task = SharedTask<std::shared_ptr<TranscriptionSession>>(openSession(std::move(provider), audio, generation));
    return { std::move(task), std::move(audio) };
}

// A session that opens too late, or after its press was dropped, is
// cancelled by the audio as it opens, and the opening fails.
QCoro::Task<std::shared_ptr<TranscriptionSession>> InteractionCoordinator::openSession(
    std::shared_ptr<TranscriptionProvider> provider, std::shared_ptr<SessionAudio> audio, int generation)
{
    QPointer guard(this);
    auto opening = audio->open(std::move(provider), m_dependencies.sleeper);
    auto session = co_await opening;
    // A session opened for a press that was overtaken must not hear the
    // newer press, nor stay open.
    if (!guard || generation != m_turnGeneration)
        audio->drop();
    co_return session;
}

void InteractionCoordinator::dropTranscription()
{
    if (m_listeningSetup)
        m_listeningSetup->audio->drop();
}

void InteractionCoordinator::release()
{
    if (std::exchange(m_isIgnoringPress, false))
        return;
    const auto strokes = m_dependencies.overlay.endHighlight();
    if (!m_state.isListening())
        return;
    const double held = m_pressedAt
        ? double(m_pressedAt->msecsTo(m_dependencies.clock.now())) / 1000.0
        : std::numeric_limits<double>::infinity();
    if (held * 1000.0 >= double(m_config.minimumHold.count())) {
        m_strokesForCurrentTurn = strokes;
        finishListeningAndRunTurn();
        return;
    }
    qCInfo(Log::session()).noquote() << QStringLiteral("Hold of %1s is a tap; ignored").arg(held, 0, 'f', 3);
    cancelCurrentTurn(std::nullopt);
}

void InteractionCoordinator::finishListeningAndRunTurn()
{
    m_dependencies.microphone.stop();
    // The last words are still on their way from the audio thread.
    m_microphoneRelay.drain();
    setState(SessionState::thinking());
    setActivity(BuddyMode::thinking());
    setAudioLevel(0);
    startTurn(m_turnGeneration, std::nullopt);
}

bool InteractionCoordinator::readsAppContext() const
{
    if (m_dependencies.isOnboarding())
        return false;
    if (!m_dependencies.wozzleDispatcher || !store())
        return true;
    return !store()->wozzleChatID(m_chatTargetForCurrentTurn);
}

SharedTask<std::optional<AppContext>> InteractionCoordinator::startReadingAppContext()
{
    return SharedTask<std::optional<AppContext>>::start([read = m_dependencies.appContext] { return read(); });
}

QCoro::Task<std::optional<AppGuideMatch>> InteractionCoordinator::appGuideMatch()
{
    if (!m_appContextTask)
        co_return std::nullopt;
    QPointer guard(this);
    // The read goes on in the background when the budget runs out.
    auto lookup = Deadline::first(m_dependencies.sleeper, m_config.appContextBudget,
        [reading = *m_appContextTask]() -> QCoro::Task<std::optional<AppContext>> { co_return co_await reading; });
    const auto context = co_await lookup;
    if (!guard || !context)
        co_return std::nullopt;
    co_return m_dependencies.appGuides.match(*context);
}

} // namespace velkin
