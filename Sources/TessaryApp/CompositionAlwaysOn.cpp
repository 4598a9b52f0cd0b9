// The double and triple taps, always-on listening (an open microphone that
// turns speech into typed turns while the user wears headphones) and the
// microphone objects with their failover.

#include "TessaryApp/Composition.h"

#include "Audio/AudioInputDevices.h"
#include "Audio/MicrophoneCapture.h"
#include "Audio/OutputRoute.h"
#include "Core/AlwaysOn/AlwaysOnRules.h"
#include "Core/Contracts/PermissionChecking.h"
#include "Core/HomeLayout/HomeTourScript.h"
#include "Core/Microphone/MicrophoneFailover.h"
#include "Core/Settings/AppSettings.h"
#include "Core/Support/Detach.h"
#include "Core/Support/ErrorText.h"
#include "Core/Support/Log.h"
#include "Home/Notch/NotchWindowManager.h"
#include "Home/NotchState.h"
#include "Onboarding/Intro/IntroFlow.h"
#include "Onboarding/Tour/TourFlow.h"
#include "Overlay/OverlayController.h"
#include "Session/AlwaysOnListener.h"
#include "Session/FieldListener.h"
#include "Session/InteractionCoordinator.h"

namespace velkin {

namespace {

// An utterance heard while the companion speaks a line of its own waits for
// the line, checked this often and at most this many times (30 s).
constexpr std::chrono::milliseconds lineEndPoll { 100 };
constexpr int lineEndPolls = 300;

} // namespace

// Its device comes from the failover shared by both microphones, and a
// device that fails is switched for another.
std::unique_ptr<MicrophoneCapture> Composition::makeMicrophone()
{
    auto microphone = std::make_unique<MicrophoneCapture>(MicrophoneCapture::Dependencies {
        [root = QPointer(this)]() -> std::optional<QString> {
            return root ? root->microphoneFailover().deviceUID() : std::nullopt;
        },
        audioInputDevices() });
    microphone->setOnFailed([root = QPointer(this)](const InputDevice& failing) -> std::optional<QString> {
        return root ? root->microphoneFailover().switchAway(failing) : std::nullopt;
    });
    // Nothing to record from is no refused permission: the notch, or home
    // while it is open, says what is missing, and typing goes on. The press
    // that found nothing still starts a turn, and a turn that starts
    // listening makes room under the notch: the notice goes up once the
    // press is over, or it would be taken down at once.
    microphone->setOnNoInput([root = QPointer(this)] {
        QMetaObject::invokeMethod(
            root,
            [root] {
                if (root)
                    root->tellNotice(NotchNotice::noInput(root->audioInputDevices().offersInput().has_value()));
            },
            Qt::QueuedConnection);
    });
    return microphone;
}

MicrophoneCapture& Composition::alwaysOnMicrophone()
{
    if (!m_alwaysOnMicrophone) {
        m_alwaysOnMicrophone = makeMicrophone();
        m_alwaysOnMicrophone->setOnStopped([root = QPointer(this)] {
            if (root)
                root->turnAlwaysOnOff(AlwaysOnRules::microphoneStoppedLine.toString());
        });
    }
    return *m_alwaysOnMicrophone;
}

OutputRoute& Composition::outputRoute()
{
    if (!m_outputRoute)
        m_outputRoute = std::make_unique<OutputRoute>(OutputRoute::Dependencies { pulse() });
    return *m_outputRoute;
}

AlwaysOnListener& Composition::alwaysOnListener()
{
    if (!m_alwaysOnListener) {
        const QPointer root(this);
        m_alwaysOnListener = std::make_unique<AlwaysOnListener>(AlwaysOnListener::Dependencies {
            .microphone = alwaysOnMicrophone(),
            .makeTranscriptionProvider = [this] { return transcriptionProvider(false); },
            .isPaused = [root] { return !root || root->alwaysOnPaused(); },
            .isBuddyBusy = [root] {
                const InteractionCoordinator* coordinator = root ? root->m_coordinator.get() : nullptr;
                if (!coordinator || coordinator->state().isIdle() || coordinator->state().isListening())
                    return false;
                return !coordinator->isSpeakingLine();
            },
            .onUtterance = [root](QString text) {
                if (root)
                    root->submitHeard(text);
            },
            .onBargeIn = [root] {
                if (root && root->m_coordinator)
                    root->m_coordinator->cancelCurrentTurn(std::nullopt);
            },
            .onHearingChanged = [notch = m_notch.get()](bool hearing) {
                notch->setAlwaysOn(hearing ? NotchState::AlwaysOnPill::Hearing : NotchState::AlwaysOnPill::Waiting);
            },
            .onRepeatedFailure = [root] {
                if (root)
                    root->turnAlwaysOnOff(AlwaysOnRules::unreachableLine.toString());
            },
            .now = [] { return std::chrono::steady_clock::now(); },
            .onLevel = [notch = m_notch.get()](double level) { notch->setAudioLevel(level); },
            .sleeper = m_sleeper,
        });
    }
    return *m_alwaysOnListener;
}

// The text box of the notch, unless a dictation runs, a flow walks the user
// through the product or home is open.
void Composition::doubleTapped()
{
    if (m_dictationGesture.isActive())
        return;
    if (m_coordinator && m_coordinator->isActing())
        m_coordinator->cancelCurrentTurn(std::nullopt);
    if (m_intro && m_intro->isRunning()) {
        m_intro->bringToFront();
        return;
    }
    if (m_notch->isHomeTourRunning()) {
        overlay().caption(HomeTourScript::refusedSend());
        return;
    }
    // The tour's typing step opens the text box itself.
    if (m_tour && m_tour->isRunning()) {
        m_tour->doubleTapped();
        return;
    }
    if (!isSettingUpPermissions() && !m_notch->isExpanded())
        notchWindows().toggleTextBox();
}

void Composition::tripleTapped()
{
    if (m_coordinator && m_coordinator->isActing()) {
        m_coordinator->cancelCurrentTurn(std::nullopt);
        return;
    }
    // The intro and the tours keep the taps for themselves.
    if ((m_intro && m_intro->isRunning()) || (m_tour && m_tour->isRunning()) || m_notch->isHomeTourRunning()) {
        doubleTapped();
        return;
    }
    if (alwaysOnListener().isRunning()) {
        turnAlwaysOnOff(AlwaysOnRules::offLine.toString());
        return;
    }
    startAlwaysOn();
}

// Only with private output: the companion must never hear its own voice.
void Composition::startAlwaysOn()
{
    if (isSettingUpPermissions() || !isSignedIn() || !m_environment.permissions.hasMicrophone()) {
        sayAlwaysOn(AlwaysOnRules::unavailableLine.toString());
        return;
    }
    if (!AlwaysOnRules::isPrivate(outputRoute().current())) {
        sayAlwaysOn(AlwaysOnRules::needsHeadphonesLine.toString());
        return;
    }
    try {
        alwaysOnListener().start();
    } catch (...) {
        qCCritical(Log::session()).noquote()
            << QStringLiteral("Always-on: the microphone didn't start: %1").arg(errorText(std::current_exception()));
        sayAlwaysOn(AlwaysOnRules::unavailableLine.toString());
        return;
    }
    m_notch->setAlwaysOn(NotchState::AlwaysOnPill::Waiting);
    outputRoute().watch([root = QPointer(this)] {
        if (root && root->alwaysOnListener().isRunning() && !AlwaysOnRules::isPrivate(root->outputRoute().current()))
            root->turnAlwaysOnOff(AlwaysOnRules::headphonesGoneLine.toString());
    });
    AppSettings& settings = m_environment.settings;
    m_alwaysOnMicrophoneUID = settings.microphoneDeviceUID();
    m_alwaysOnSettingsWatch = connect(&settings.store(), &PreferencesStore::changed, this, [this](const QString& key) {
        if (key == AppSettings::Key::microphoneDeviceUID)
            microphoneSettingMaybeChanged();
    });
    sayAlwaysOn(AlwaysOnRules::onLine.toString());
}

void Composition::turnAlwaysOnOff(std::optional<QString> line)
{
    if (!m_alwaysOnListener || !m_alwaysOnListener->isRunning())
        return;
    m_alwaysOnListener->stop();
    outputRoute().stop();
    disconnect(m_alwaysOnSettingsWatch);
    m_notch->setAlwaysOn(NotchState::AlwaysOnPill::Off);
    if (line)
        sayAlwaysOn(*line);
}

// Always shown beside the companion; spoken too when nothing else speaks.
void Composition::sayAlwaysOn(const QString& line)
{
    qCInfo(Log::session()).noquote() << QStringLiteral("Always-on says: %1").arg(line);
    overlay().showTextBubble(line);
    if (!m_coordinator || !m_coordinator->state().isIdle())
        return;
    auto speaking = [coordinator = m_coordinator, line]() -> QCoro::Task<void> {
        auto saying = coordinator->speakLine(line, std::chrono::milliseconds(0));
        co_await saying;
    };
    detach(std::move(speaking), this, Log::session());
}

// Another voice feature has the microphone: a press of the talk keys, a
// dictation, or listening into the notch's field.
bool Composition::alwaysOnPaused() const
{
    return (m_coordinator && m_coordinator->state().isListening()) || m_dictationGesture.isActive()
        || (m_fieldListener && m_fieldListener->isListening());
}

// Heard words become a typed turn; one heard while the companion speaks a
// line of its own waits for the line to end.
void Composition::submitHeard(const QString& text)
{
    if (!m_coordinator)
        return;
    if (!m_coordinator->isSpeakingLine()) {
        m_coordinator->submitText(text, {});
        return;
    }
    auto waiting = [root = QPointer(this), sleeper = &m_sleeper, text]() -> QCoro::Task<void> {
        for (int poll = 0; poll < lineEndPolls; ++poll) {
            co_await sleeper->sleep(lineEndPoll);
            if (!root || !root->m_coordinator)
                co_return;
            if (!root->m_coordinator->isSpeakingLine()) {
                root->m_coordinator->submitText(text, {});
                co_return;
            }
        }
        qCInfo(Log::session()).noquote() << QStringLiteral("Always-on: a line played too long; what was heard is dropped");
    };
    detach(std::move(waiting), this, Log::session());
}

void Composition::microphoneSettingMaybeChanged()
{
    if (!m_alwaysOnListener || !m_alwaysOnListener->isRunning())
        return;
    const std::optional<QString> chosen = m_environment.settings.microphoneDeviceUID();
    if (chosen == m_alwaysOnMicrophoneUID)
        return;
    m_alwaysOnMicrophoneUID = chosen;
    alwaysOnMicrophone().restart();
}

} // namespace velkin
