// The voice turn: the microphone, the speaker, the screen capture and the
// coordinator with every field of its dependency record.

#include "TessaryApp/Composition.h"

#include "Onboarding/Intro/IntroFlow.h"
#include "Onboarding/Tour/TourFlow.h"
#include "TessaryApp/HomeIdleHint.h"
#include "TessaryApp/UnseenScreenNotice.h"

#include "Agents/WozzleRunner.h"
#include "Audio/AudioInputDevices.h"
#include "Audio/MicrophoneCapture.h"
#include "Audio/PulseAudioClient.h"
#include "Audio/SentenceAudioPlayer.h"
#include "Audio/SystemOutputVolume.h"
#include "Capture/PortalScreenCapture.h"
#include "Capture/ScreenCaptureService.h"
#include "Capture/StrokeCompositor.h"
#include "Capture/UnseenScreenCapture.h"
#include "Computer/MprisSpotify.h"
#include "Computer/SpotifyApp.h"
#include "Computer/SystemComputer.h"
#include "Connectors/AppActionRouter.h"
#include "Connectors/CustomConnectorHub.h"
#include "Core/AppGuides/AppGuideCopy.h"
#include "Core/Contracts/PermissionChecking.h"
#include "Core/Microphone/MicrophoneFailover.h"
#include "Core/Prompting/SystemPromptBuilder.h"
#include "Core/Settings/AppSettings.h"
#include "Core/Settings/LanguageCatalog.h"
#include "Core/Settings/RecognitionOptions.h"
#include "Core/Settings/VoiceCatalog.h"
#include "Core/Settings/WordList.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"
#include "Desktop/DisplaySession.h"
#include "Home/Dock/AppApprovalPanel.h"
#include "Home/NotchState.h"
#include "Input/GlobalClickMonitor.h"
#include "Input/GlobalHotkeyMonitor.h"
#include "Input/X11DesktopInput.h"
#include "Overlay/OverlayController.h"
#include "Providers/DeepgramStreamingProvider.h"
#include "Providers/OpenRouterProvider.h"
#include "Providers/ServerStatus.h"
#include "Providers/SpeechClient.h"
#include "Providers/SpotifyClient.h"
#include "Session/InteractionCoordinator.h"
#include "Session/TurnRunners.h"
#include "SettingsPages/SettingsModel.h"
#include "TessaryApp/FrontmostAppWatch.h"

#include <QLocale>

namespace velkin {

namespace {

// Below this level the speaker counts as silent.
constexpr float silentVolume = 0.01f;

// The market of music searches: the region of the user's locale.
std::optional<QString> musicMarket()
{
    const QLocale::Territory territory = QLocale::system().territory();
    if (territory == QLocale::AnyTerritory)
        return std::nullopt;
    return QLocale::territoryToCode(territory);
}

// Where the settings window shows the setting, for the companion to point
// at; nothing once the root is gone.
QCoro::Task<std::optional<InteractionCoordinator::SettingPlace>> settingPlace(QPointer<Composition> root, SettingID id)
{
    if (!root)
        co_return std::nullopt;
    auto showing = root->showSetting(id);
    const std::optional<std::pair<QPointF, quint32>> place = co_await showing;
    if (!place)
        co_return std::nullopt;
    co_return InteractionCoordinator::SettingPlace { place->first, place->second };
}

// Chosen once, and logged: X11's capture where the X server shows the
// screen. A Wayland session's Xwayland holds only the X windows on black, a
// picture of which would be sent as the screen: there the screens come
// through the desktop portal's screen cast where PipeWire runs to carry it,
// and none where it does not.
std::unique_ptr<ScreenCapturing> makeScreenCapture(Sleeper& sleeper, Clock& clock, AppSettings& settings)
{
    if (!DisplaySession::current().isWayland) {
        qCInfo(Log::capture(), "Screen capture: the X server's screen");
        return std::make_unique<ScreenCaptureService>(ScreenCaptureService::Dependencies { sleeper, clock });
    }
    if (!PortalScreenCast::pipeWireListens()) {
        qCWarning(Log::capture(), "Screen capture: none; this Wayland session's screen cannot be read through "
                                  "Xwayland, and turns go without a picture of it");
        return std::make_unique<UnseenScreenCapture>();
    }
    qCInfo(Log::capture(), "Screen capture: the desktop portal's screen cast, through PipeWire; without the portal, "
                           "or refused by the user, turns go without a picture of the screen");
    return std::make_unique<PortalScreenCapture>(PortalScreenCapture::Dependencies {
        .sleeper = sleeper,
        .clock = clock,
        .bus = QDBusConnection::sessionBus(),
        .restoreToken = [&settings] { return settings.screenCastRestoreToken(); },
        .keepRestoreToken = [&settings](std::optional<QString> token) { settings.setScreenCastRestoreToken(token); },
    });
}

} // namespace

// One microphone for every listener but always-on listening.
void Composition::makeAudio()
{
    m_microphone = makeMicrophone();
    m_audioPlayer = std::make_unique<SentenceAudioPlayer>(SentenceAudioPlayer::Dependencies {
        [&settings = m_environment.settings] { return VoiceCatalog::snappedSpeed(settings.speechRate()); } });
    m_screenCapture = makeScreenCapture(m_sleeper, m_clock, m_environment.settings);
    m_turnScreenCapture = std::make_unique<UnseenScreenNotice>(UnseenScreenNotice::Dependencies {
        *m_screenCapture, [root = QPointer(this)](bool sharingRefused) {
            return root && root->tellNotice(NotchNotice::screenUnseen(sharingRefused));
        } });
    m_strokeCompositor = std::make_unique<StrokeCompositor>();
    m_outputVolume = std::make_unique<SystemOutputVolume>(SystemOutputVolume::Dependencies { pulse() });
}

// The model and the voice chosen in the settings at the moment of asking.
std::shared_ptr<LanguageModelProvider> Composition::languageModelProvider()
{
    return std::make_shared<OpenRouterProvider>(
        OpenRouterProvider::Dependencies { transport(), m_environment.settings.openRouterModelId() });
}

std::shared_ptr<SpeechSynthesisProvider> Composition::speechProvider()
{
    const AppSettings& settings = m_environment.settings;
    return std::make_shared<SpeechClient>(transport(), VoiceCatalog::voice(settings.voice()).id, settings.elevenLabsVoiceId());
}

void Composition::makeCoordinator()
{
    AppSettings& settings = m_environment.settings;
    m_clickMonitor = std::make_unique<GlobalClickMonitor>(GlobalClickMonitor::Dependencies { *m_desktopInput });
    m_spotifySearch = std::make_unique<SpotifyClient>(transport(), musicMarket());
    m_spotifySystem = std::make_unique<MprisSpotify>(computer().workspace());
    m_spotifyPlayer = std::make_unique<SpotifyApp>(SpotifyApp::Dependencies { *m_spotifySystem, m_sleeper });
    const QPointer root(this);
    auto makeLanguageModelProvider = [this] { return languageModelProvider(); };
    m_turnRunners = std::make_unique<TurnRunners>(TurnRunners::Dependencies {
        .driver = computer().driver(),
        .overlay = overlay(),
        .screenCapture = *m_turnScreenCapture,
        .clickMonitor = m_clickMonitor.get(),
        .makeLanguageModelProvider = makeLanguageModelProvider,
        .appActions = appActionRouter(),
        .appNames = *m_appNames,
        .appGuides = m_appGuides,
        .sleeper = m_sleeper,
    });
    InteractionCoordinator::Dependencies dependencies {
        // Each maker reads the settings when a turn asks, so that a changed
        // language, model or voice counts from the next turn on.
        .makeTranscriptionProvider = [this] { return transcriptionProvider(false); },
        .makeLanguageModelProvider = makeLanguageModelProvider,
        .makeSpeechProvider = [this] { return speechProvider(); },
        .screenCapture = *m_turnScreenCapture,
        .microphone = *m_microphone,
        .audioPlayer = *m_audioPlayer,
        .overlay = overlay(),
        .strokeCompositor = *m_strokeCompositor,
        .systemPrompt = SystemPromptBuilder::build(QStringLiteral("velkin")),
        // The tours show the companion whatever the dock setting says.
        .buddyAlwaysVisible = [root] {
            return !root || !root->m_environment.settings.dockCursor() || (root->m_tour && root->m_tour->isRunning())
                || root->m_notch->isHomeTourRunning();
        },
        .isReadyToListen = [root] { return root && root->isReadyToListen(); },
        .isReadyToType = [root] { return root && root->isReadyToType(); },
        .onBlocked = [root] {
            if (root)
                root->listeningBlocked();
        },
        .conversationStore = m_chatStore.get(),
        .activityDisplays = { m_notch.get(), &tour(), &idleHint(), &settingsModel() },
        .isSpeechMuted = [&settings] { return settings.speechMuted(); },
        .keepsBuddyAtDrawing = [root] { return root && root->m_tour && root->m_tour->keepsBuddyAtDrawing(); },
        .userNotes = [root] { return root ? root->m_userNotes : QStringList(); },
        .memory = [root]() -> std::optional<MemoryFiles> { return root ? root->memoryForTurn() : std::nullopt; },
        .onRemember = [root](QList<RememberedLine> lines) {
            if (root)
                root->remember(std::move(lines));
        },
        .appContext = [root]() -> QCoro::Task<std::optional<AppContext>> {
            if (!root)
                co_return std::nullopt;
            auto reading = root->currentAppContext();
            co_return co_await reading;
        },
        .onGuideUsed = [root](AppGuide guide) {
            if (root)
                root->guideUsed(guide);
        },
        .appGuides = m_appGuides,
        .clickMonitor = m_clickMonitor.get(),
        .pendingAttachments = [notch = m_notch.get()] { return notch->pendingTurnAttachments(); },
        .clearPendingAttachments = [notch = m_notch.get()] { notch->clearTurnAttachments(); },
        .isServerReachable = [&settings, session = m_environment.urlSession] {
            return ServerStatus { settings.serverBaseURL(), session }.isReachable();
        },
        // The intro and the home tour refuse the talk key; the welcome tour
        // takes it only on its voice steps.
        .isHotkeyEnabled = [root] {
            if (!root)
                return true;
            if (root->m_intro && root->m_intro->isRunning())
                return false;
            return (!root->m_tour || root->m_tour->allowsHotkey()) && !root->m_notch->isHomeTourRunning();
        },
        .onIgnoredPress = [root] {
            if (!root)
                return;
            if (root->m_intro && root->m_intro->isRunning())
                root->m_intro->bringToFront();
            else if (root->m_notch->isHomeTourRunning())
                root->m_notch->refuseShortcut();
        },
        .turnNote = [root]() -> std::optional<QString> {
            return root && root->m_tour ? root->m_tour->turnNote() : std::nullopt;
        },
        .turnObservers = { &tour() },
        .clock = m_clock,
        .sleeper = m_sleeper,
        // A turn during the intro, the permission set-up or the welcome tour
        // is the tour's own: it offers no agents, acting, apps or settings.
        .isOnboarding = [root] { return root && root->isFirstRunOrTourRunning(); },
        .wozzleDispatcher = &wozzleRunner(),
        .isDictating = [root] { return root && root->m_dictationGesture.isActive(); },
        .computerDriver = &computer().driver(),
        .actTarget = [root] { return root ? root->currentActTarget() : std::nullopt; },
        .onActingChanged = [root](bool acting) {
            if (!root)
                return;
            root->m_buddyActing = acting;
            root->rearmActEscape();
        },
        .suggestionOnScreen = [notch = m_notch.get()] { return notch->suggestionOnScreen(); },
        .onSuggestionAnswer = [notch = m_notch.get()](SuggestionVoiceAnswer answer, QUuid cardID) {
            if (answer == SuggestionVoiceAnswer::Yes)
                notch->approveSuggestion(cardID);
            else
                notch->showNextSuggestionWrapping();
        },
        .appActions = &appActionRouter(),
        // The connector hub (made with the router above) tells the settings
        // model its toolkits as they change, so it knows every ready app,
        // the server's and the user's own.
        .connectedApps = [root]() -> std::optional<ConnectedApps> {
            if (!root)
                return std::nullopt;
            return root->settingsModel().buddyApps();
        },
        .approvalCard = &approvalPanel(),
        .onApprovalWaitingChanged = [root](bool waiting) {
            if (!root)
                return;
            root->m_approvalWaiting = waiting;
            root->rearmActEscape();
        },
        .currentSettings = [root]() -> std::optional<QMap<SettingID, QString>> {
            if (!root)
                return std::nullopt;
            return root->settingsModel().currentSettingValues();
        },
        .showSetting = [root](SettingID id) { return settingPlace(root, id); },
        .isOutputSilent = [root] { return root && root->isOutputSilent(); },
        .onSilentReply = [root](QString text) {
            if (root)
                root->silentReply(text);
        },
        .spotify = SpotifyService { *m_spotifySearch, *m_spotifyPlayer },
        .answerWozzleCard = [root](QUuid chatID, bool allow) {
            if (root)
                root->answerWozzleCard(chatID, allow);
        },
        .readFrontDocument = [root](std::optional<ActTarget> target) -> QCoro::Task<std::optional<FrontDocument>> {
            if (!root)
                co_return std::nullopt;
            auto reading = root->readFrontDocument(std::move(target));
            co_return co_await reading;
        },
        .runners = *m_turnRunners,
        .appNames = *m_appNames,
    };
    m_coordinator = std::make_shared<InteractionCoordinator>(std::move(dependencies));
}

// Each kind of turn needs only what it uses: a typed one sees the screens
// and acts, a spoken one also listens. Accessibility takes a bus round trip
// that a key press cannot wait for, so its last answer counts: it is asked
// at start and again after each refused press, so that access granted since
// counts from the next press.
bool Composition::isReadyToType()
{
    return m_environment.permissions.hasScreenRecording() && m_hasAccessibility;
}

bool Composition::isReadyToListen()
{
    return isReadyToType() && m_environment.permissions.hasMicrophone();
}

// While the welcome tour runs its card says what is missing; otherwise the
// set-up comes back for it.
void Composition::listeningBlocked()
{
    PermissionChecking& permissions = m_environment.permissions;
    QList<PermissionKind> missing;
    QStringList names;
    const auto add = [&missing, &names](bool granted, PermissionKind kind, const QString& name) {
        if (granted)
            return;
        missing.append(kind);
        names.append(name);
    };
    add(m_hasAccessibility, PermissionKind::Accessibility, QStringLiteral("accessibility"));
    add(permissions.hasScreenRecording(), PermissionKind::ScreenRecording, QStringLiteral("screen recording"));
    add(permissions.hasMicrophone(), PermissionKind::Microphone, QStringLiteral("microphone"));
    qCInfo(Log::session()).noquote()
        << QStringLiteral("Cannot listen; missing: %1").arg(names.join(QStringLiteral(", ")));
    if (m_tour && m_tour->isRunning()) {
        m_tour->listeningBlocked(missing);
        return;
    }
    // Reopening asks the bus for accessibility afresh.
    reopenPermissionsIfNeeded();
}

void Composition::refreshAccessibility()
{
    detach(
        [root = QPointer(this)]() -> QCoro::Task<void> {
            if (!root)
                co_return;
            auto asking = root->m_environment.permissions.hasAccessibility();
            const bool granted = co_await asking;
            if (root)
                root->keepAccessibility(granted);
        },
        this, Log::session());
}

// Read at every session, so that a changed language or word list counts
// from the next one on.
std::shared_ptr<TranscriptionProvider> Composition::transcriptionProvider(bool isDictation)
{
    const AppSettings& settings = m_environment.settings;
    RecognitionOptions options { settings.autoDetectLanguage(),
        LanguageCatalog::language(settings.dictationLanguage()).code, WordList::sendable(settings.customWords()),
        isDictation };
    DeepgramStreamingProvider::Config services;
    if (!m_environment.deepgramURL.isEmpty())
        services.deepgram = m_environment.deepgramURL;
    if (!m_environment.elevenLabsURL.isEmpty())
        services.elevenLabs = m_environment.elevenLabsURL;
    return std::make_shared<DeepgramStreamingProvider>(
        DeepgramStreamingProvider::Dependencies { transport(), m_sleeper, std::move(options),
            isDictation ? TranscriptionPurpose::Dictation : TranscriptionPurpose::Turn },
        std::move(services));
}

bool Composition::isOutputSilent() const
{
    const std::optional<OutputLevel> level = m_outputVolume->current();
    if (!level)
        return false;
    return level->isMuted || (level->volume && *level->volume < silentVolume);
}

// The first turn that uses a guide introduces it beside the companion.
void Composition::guideUsed(const AppGuide& guide)
{
    AppSettings& settings = m_environment.settings;
    const std::optional<QStringList> introduced = AppGuideCopy::introducing(guide, settings.introducedAppGuides());
    if (introduced) {
        settings.setIntroducedAppGuides(*introduced);
        overlay().showTextBubble(AppGuideCopy::introLine(guide));
    }
}

// A new or lost device lets the failover try the saved microphone again.
void Composition::watchInputDevices()
{
    m_inputDeviceObserver = audioInputDevices().observeChanges([root = QPointer(this)] {
        if (!root)
            return;
        root->microphoneFailover().reset();
        if (root->m_tour)
            root->m_tour->inputDevicesChanged();
        root->settingsModel().refreshDevices();
    });
}

} // namespace velkin
