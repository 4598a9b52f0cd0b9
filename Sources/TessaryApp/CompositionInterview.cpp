// The welcome tour's spoken interview over the voice turn's microphone,
// player and providers, and where the notes it takes go.
#include "TessaryApp/Composition.h"

#include "Agents/StarterPreparer.h"
#include "Audio/MicrophoneCapture.h"
#include "Audio/SentenceAudioPlayer.h"
#include "Core/Settings/AppSettings.h"
#include "Core/Support/ErrorText.h"
#include "Core/Support/Log.h"
#include "Home/NotchState.h"
#include "Onboarding/Tour/TourFlow.h"
#include "Overlay/OverlayController.h"
#include "Providers/ProfileClient.h"
#include "Session/InterviewSession.h"

namespace velkin {

namespace {

QCoro::Task<bool> unsaved() { co_return false; }

} // namespace

// Made when the tour first reaches its interview, after start-up made the
// microphone and the player.
InterviewSession& Composition::interview()
{
    if (m_interview)
        return *m_interview;
    const QPointer root(this);
    AppSettings& settings = m_environment.settings;
    m_interview = std::make_unique<InterviewSession>(InterviewSession::Dependencies {
        .makeTranscriptionProvider = [this] { return transcriptionProvider(false); },
        .makeLanguageModelProvider = [this] { return languageModelProvider(); },
        .makeSpeechProvider = [this] { return speechProvider(); },
        .microphone = *m_microphone,
        .audioPlayer = *m_audioPlayer,
        .setActivity = [root](const BuddyMode& mode) {
            if (!root)
                return;
            root->overlay().setMode(mode);
            root->m_notch->setActivity(mode);
            if (root->m_tour)
                root->m_tour->setActivity(mode);
        },
        .setAudioLevel = [root](double level) {
            if (!root)
                return;
            root->overlay().setAudioLevel(level);
            root->m_notch->setAudioLevel(level);
        },
        .isSpeechMuted = [&settings] { return settings.speechMuted(); },
        .saveNotes = [root](QStringList notes) { return root ? root->saveInterviewNotes(std::move(notes)) : unsaved(); },
        .appName = QStringLiteral("Velkin"),
        .minimumHoldSeconds = 0.3,
        .sleeper = m_sleeper,
        .clock = m_clock,
    });
    return *m_interview;
}

// The starter agents are asked for with the notes at once; the notes count
// for later turns only once the server has them.
QCoro::Task<bool> Composition::saveInterviewNotes(QStringList notes)
{
    QPointer guard(this);
    starterPreparer().prepare(notes);
    const ProfileClient client(transport());
    std::exception_ptr failure;
    try {
        auto saving = client.saveNotes(notes);
        co_await saving;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        qCCritical(Log::session()).noquote()
            << QStringLiteral("Saving the interview's notes failed: %1").arg(errorText(failure));
        co_return false;
    }
    if (guard)
        m_userNotes = std::move(notes);
    co_return true;
}

} // namespace velkin
