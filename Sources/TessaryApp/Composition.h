#pragma once

#include "Agents/BootClockSleeper.h"
#include "Agents/ComputerSessions.h"
#include "Agents/RoutineStore.h"
#include "Connectors/ConnectorSignIn.h"
#include "Core/Account/Account.h"
#include "Core/Account/SignInOutcome.h"
#include "Core/Act/ActTarget.h"
#include "Core/AppGuides/AppGuideMatcher.h"
#include "Core/Contracts/IntegrationConnectOutcome.h"
#include "Core/Contracts/IntegrationConnectOutcome.h"
#include "Core/DailySuggestions/MorningRules.h"
#include "Core/DailySuggestions/SuggestionRules.h"
#include "Core/Dictation/DictationGesture.h"
#include "Core/Dictation/DictationKeyEvent.h"
#include "Core/Input/HotkeyEvent.h"
#include "Core/Input/HotkeyRoute.h"
#include "Core/Input/PostedKeys.h"
#include "Core/Input/ShortcutBinding.h"
#include "Core/Integrations/CustomConnector.h"
#include "Core/Memory/MemoryFile.h"
#include "Core/Memory/MemoryFiles.h"
#include "Core/Notch/NotchNotice.h"
#include "Core/Prompting/FrontDocument.h"
#include "Core/Settings/SettingID.h"
#include "Core/Support/SaveRetry.h"
#include "Core/Support/SystemClock.h"
#include "Core/Support/SystemSleeper.h"
#include "Core/Wozzles/WozzleEvent.h"
#include "Home/Notch/StatusTray.h"
#include "SettingsPages/SettingsEffects.h"
#include "TessaryApp/HotkeyTarget.h"

#include <QObject>
#include <QQmlEngine>
#include <QPointer>
#include <QPointF>
#include <QString>
#include <QUrl>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>

class QTemporaryFile;
class QTimer;

namespace velkin {

class AgentClient;
class AlwaysOnListener;
class AppDialogs;
class AppSettings;
class AppCallHandler;
class AppActionGate;
class AppActionRouter;
class AppApprovalPanel;
class AppsReadiness;
class AudioInputDevices;
class ChimePlayer;
class ChatStore;
class CodexEngine;
class CorrectionWatcher;
class DictationSession;
class FieldListener;
class FocusedFieldReader;
class ComputerCallHandler;
class ComputerRelay;
class ComputerUseGate;
class CompositorWatch;
class ConnectorSecrets;
class ConnectorStore;
class CustomConnectorHub;
class DesktopOpener;
class PermissionFlow;
class PermissionPanelWindowController;
class ScrimController;
class TourFlow;
class HomeTour;
class StarterPreparer;
class TourWindowController;
class FileRoutineArchive;
class FrontmostAppWatch;
class GlobalClickMonitor;
class GlobalShortcutMonitor;
class PortalGlobalShortcuts;
class GlobalHotkeyMonitor;
class ProcessPagePrinter;
class HTTPLoading;
class IntegrationClient;
class InteractionCoordinator;
class IntroFlow;
class IntroPointDemo;
class IntroSpawner;
class IntroVideoConfig;
class IntroWindowController;
class KeyboardOfferTaker;
class InterviewSession;
class MemoryClient;
class HomeIdleHint;
class MemoryKeeper;
class MemoryMirror;
class MicrophoneCapture;
class MicrophoneFailover;
class MorningCycle;
class MprisSpotify;
class NetworkWatch;
class NotchState;
class NotchWindowManager;
class NotchWindows;
class OutputRoute;
class OverlayController;
class OverlayWindows;
class PDFRequestServer;
class PermissionChecking;
class PulseAudioClient;
class QuietDetector;
class RecordingKeys;
class RoutineCallHandler;
class QtNotchDesktop;
class QtOverlayDesktop;
class MotionPreference;
class ScreenCapturing;
class UnseenScreenNotice;
class SentenceAudioPlayer;
class SoundtrackPlayer;
class SleepWatch;
class MountWatch;
class TimeZoneWatch;
class ServerTransport;
class SessionStore;
class SettingsMeter;
class SettingsPagesWindow;
class SettingsModel;
class SpotifyApp;
class SpellCheck;
class SpotifyClient;
class StatusItemController;
class QuitKey;
class RoutineScheduler;
class StoreChats;
class StrokeCompositor;
class SuggestionPreparer;
class SuggestionStore;
class SystemClipboard;
class SystemComputer;
class TextInserter;
class TranscriptionProvider;
class LanguageModelProvider;
class SpeechSynthesisProvider;
class SystemOutputVolume;
class VoiceSampler;
class TurnRunners;
class AppNames;
class CardFollowUps;
class WebSheet;
class WindowSharing;
class WozzleAnnouncer;
class WozzleDockController;
class WozzleDockState;
class WozzleDockWindows;
class WozzleRunner;
class X11PasteKeystroke;
class X11DesktopInput;

// The composition root: the one object that knows every service of the
// application, makes each once, owns it for the life of the process and
// wires the services to each other through their dependency records. The
// application delegate makes one and calls start(); nothing else makes
// services or looks them up.
//
// Services that nothing needs before start() are made on first use (the
// getters below) and kept. Callbacks handed to services hold the root
// through a QPointer and answer a neutral value once it is gone; a callback
// that needs one service holds that service instead.
//
// The wiring is split over files by concern: CompositionStart.cpp (the
// start-up sequence), …Notch (the notch windows and the status item),
// …Hotkeys (the global keys), …Coordinator (the voice turn's dependencies),
// …Agents (the agent runtime), …Routines (the routine scheduler),
// …Suggestions (the daily suggestions and the morning greeting), …Relay
// (the computer socket and computer use), …Memory (memory and turn context),
// …Connectors (connectors and connected apps), …Session (session check,
// sign-in and sign-out), …Dictation (dictation, its corrections and
// listening into a field) and …AlwaysOn (the taps, always-on listening and
// the microphones); a later concern gets a file of its own. Main thread
// only.
class Composition final : public QObject {
    Q_OBJECT
public:
    // What the process gives the root: the settings and the token store it
    // keeps for its whole life, where files live, and the one check of the
    // desktop that decides whether the companion may listen.
    struct Environment {
        AppSettings& settings;
        SessionStore& sessionStore;
        // Where the secrets of the user's connectors are kept.
        ConnectorSecrets& connectorSecrets;
        // The data folder: chats, routines, memory, the computer socket and
        // the agent program's home.
        QString dataFolder;
        // Where the helper programs and the agent program are looked for
        // first; the executable's own folder comes after it.
        QString helpersFolder;
        std::optional<QString> executable;
        // What the companion may use of the desktop; it decides whether the
        // companion may listen.
        PermissionChecking& permissions;
        // The process's one HTTP client. It outlives the root: a network
        // manager must not go while replies it finished still have events
        // on their way.
        std::shared_ptr<HTTPLoading> urlSession;
        // The desktop's tray, where the status item shows.
        std::unique_ptr<StatusTray> statusTray;
        // Where the speech-to-text services listen; empty means their own
        // addresses (tests stand fakes up on this machine).
        QUrl deepgramURL = {};
        QUrl elevenLabsURL = {};
        // The menus and alerts of the settings; without them every question
        // is answered "cancel".
        std::shared_ptr<AppDialogs> dialogs;
    };

    explicit Composition(Environment environment, QObject* parent = nullptr);
    ~Composition() override;

    // Builds and wires every service, starts the consumers and timers, and
    // decides what the user sees first. Once.
    void start();

    // A launch while the application runs: the home panel opens.
    void openHomeFromDock();
    // A link of the application's scheme: it ends the sign-in page that
    // waits for it.
    void openLink(const QString& link);
    // At quit: stops every agent run, the computer relay, and writes the
    // chats at once.
    void willTerminate();
    // The same when the display went away and the process ends at once:
    // nothing that needs the display or the event loop.
    void displayLost();

    // ----- Services

    ChatStore& chatStore() const { return *m_chatStore; }
    NotchState& notch() const { return *m_notch; }
    // Absent until start-up builds it.
    InteractionCoordinator* coordinator() const { return m_coordinator.get(); }
    const std::shared_ptr<ServerTransport>& transport();
    WozzleRunner& wozzleRunner();
    OverlayController& overlay();
    NotchWindowManager& notchWindows();
    // The agent dock as its windows show it; absent until start-up builds it.
    WozzleDockState* dockState() const { return m_dockState.get(); }
    // Whether the user asked for less motion, followed as it changes.
    MotionPreference& motion();
    HomeIdleHint& idleHint();
    SystemComputer& computer();
    ComputerUseGate& computerGate();
    AppActionGate& appActionGate();
    MemoryMirror& memoryMirror();
    MemoryKeeper& memoryKeeper();
    WebSheet& signInSheet();
    // Every page and file the application hands to the desktop.
    DesktopOpener& opener();
    // Tells that nothing opens the file, and shows its folder if asked.
    QCoro::Task<void> offerFolder(QUrl file, QString kind);

    // ----- Connectors and connected apps (CompositionConnectors.cpp)

    ConnectorStore& connectorStore();
    CustomConnectorHub& connectorHub();
    // The one way to app actions, local or on the server.
    AppActionRouter& appActionRouter();
    AppsReadiness& appsReadiness();
    // Connects one of the server's integrations through its sign-in page.
    QCoro::Task<IntegrationConnectOutcome> connectIntegration(QString slug, std::optional<QString> label,
        std::optional<QString> replacing);

    // ----- Session (CompositionSession.cpp)

    // One sign-in through the browser.
    QCoro::Task<SignInOutcome> signIn();
    // The end of a signed-in session, whatever ended it.
    void sessionEnded();
    // The user's own sign-out.
    void signOut();

    // ----- Settings (CompositionSettings.cpp)

    // Made on first use with effects that do nothing; start-up gives it the
    // real ones.
    SettingsModel& settingsModel();
    // The one settings window, shown on the model's page; made as it opens,
    // and let go a moment after it closed.
    void showSettingsWindow();
    // Shows the setting highlighted in the settings window and, once its
    // page has had time to scroll to it, where its row is: a point in
    // global screen points and its display; nothing when the row is out of
    // sight or the window was closed meanwhile.
    QCoro::Task<std::optional<std::pair<QPointF, quint32>>> showSetting(SettingID id);
    // The deletion the user confirmed: the server deletes the account, then
    // this machine's agent data is erased and the session ends; when the
    // server does not delete it, nothing here is erased and the user is
    // told why.
    QCoro::Task<void> deleteAccount();

    // ----- The first run (CompositionPermissions.cpp)

    // The one dimming scrim that the intro, the permission set-up and the
    // tour share.
    ScrimController& scrim();
    // The permission set-up, made on first use.
    PermissionFlow& permissions();
    // Brings the permission set-up back over what is missing, unless all is
    // granted or it runs.
    void reopenPermissionsIfNeeded();
    bool isSettingUpPermissions() const;

    // ----- The intro (CompositionIntro.cpp)

    IntroWindowController& introWindows();
    IntroFlow& intro();

    // ----- The welcome tour (CompositionTour.cpp)

    TourWindowController& tourWindows();
    TourFlow& tour();
    // The welcome tour again, from the settings: not while a first-run flow
    // or a tour runs; home folds away first.
    void replayWelcomeTour();
    // The walk through home after the welcome tour, made on first use.
    HomeTour& homeTour();
    // Makes the agents the intro video sends off, and remembers them.
    IntroSpawner& introSpawner();

private:
    // ----- Start-up (CompositionStart.cpp)

    // The user's full name as the system account gives it; may be empty.
    static QString userFullName();
    void applyStyle();
    void decideFirstScreen();
    // The end of the process: agent runs and the relay stopped, the chats
    // and suggestions written at once.
    void stopAndSave();
    void introFinished();
    void tourFinished();
    // Home folded back into the notch: the tours let go of what they hold.
    void homeCollapsed();
    void trimAfterHomeClosed();
    // A line of a tour after the companion's thinking pause; whether it was
    // played.
    QCoro::Task<bool> speakTourLine(QString line);
    // The intro video's configuration from the server; none on any failure.
    QCoro::Task<std::optional<IntroVideoConfig>> fetchIntro();
    IntroPointDemo& introPointDemo();

    // ----- The welcome tour's interview (CompositionInterview.cpp)

    InterviewSession& interview();
    // Hands the notes to the starter preparer, then saves them with the
    // server; whether they were saved (and so kept for later turns).
    QCoro::Task<bool> saveInterviewNotes(QStringList notes);
    // The intro's sign-in card, for a user signed out after the intro.
    void startSignInOnly();

    // ----- The notch windows and the status item (CompositionNotch.cpp)

    void installNotchWindows();
    void installWozzleDock();
    // A burst of changes refreshes the dock once.
    void refreshDockSoon();
    // Spoken replies from the dock's cards, through the voice turn.
    void installCardFollowUps();
    AppApprovalPanel& approvalPanel();
    // The tray item, and the quits for a desktop without one: Ctrl+Q in
    // every window, and home's own Quit while no tray shows the item.
    void installStatusItem();
    void toggleHome();
    // What the notch asks of the rest of the application; once the
    // coordinator exists.
    void wireNotch();
    void noticeAction(NotchNotice::Kind kind);
    // A reply left unspoken because the sound output is silent.
    void silentReply(const QString& text);
    // Tells the user, by a notice, of each store's saves that fail, once a
    // notch can show it, and once for each kind of failure until saving
    // works again.
    void watchSaves(const SaveRetry& saves);
    void saveFailed(const SaveFailure& failure);
    // Shows `notice` under the notch or, while home is open, inside home,
    // and logs where; whether either could show it now.
    bool tellNotice(const NotchNotice& notice);

    // ----- Global keys (CompositionHotkeys.cpp)

    GlobalHotkeyMonitor& hotkey();
    void applyShortcuts(const QMap<ShortcutAction, ShortcutBinding>& bindings);
    void routeHotkey(HotkeyEvent event);
    void rearmActEscape();
    void startHotkeyConsumers();
    void startHotkeyWithRetry();
    void startHomeShortcut();
    void startDesktopShortcuts();
    void tellKeysInX11WindowsOnly();

    // ----- The voice turn (CompositionCoordinator.cpp)

    void makeAudio();
    void makeCoordinator();
    // A fresh provider with the settings of this moment.
    std::shared_ptr<TranscriptionProvider> transcriptionProvider(bool isDictation);
    std::shared_ptr<LanguageModelProvider> languageModelProvider();
    std::shared_ptr<SpeechSynthesisProvider> speechProvider();
    bool isReadyToListen();
    bool isReadyToType();
    void listeningBlocked();
    void refreshAccessibility();
    void keepAccessibility(bool granted);
    bool isOutputSilent() const;
    void guideUsed(const AppGuide& guide);
    PulseAudioClient& pulse();
    AudioInputDevices& audioInputDevices();
    MicrophoneFailover& microphoneFailover();
    void watchInputDevices();

    // ----- The agent runtime (CompositionAgents.cpp)

    QString wozzleFolderBase() const;
    std::shared_ptr<WozzleRunner> makeWozzleRunner();
    void answerWozzleCard(const QUuid& chatID, bool allow);
    void makeWozzleAnnouncer();
    // An agent's run started, ended or waits for the user.
    void wozzleEvent(const WozzleEvent& event);
    // The identities of a new user's starter agents.
    StarterPreparer& starterPreparer();

    // ----- Routines (CompositionRoutines.cpp)

    RoutineScheduler& routineScheduler();
    std::optional<QString> routineAccountKey() const;
    // The routine tick, the network and sleep watches that the scheduler
    // follows. Once.
    void startRoutines();

    // ----- Suggestions and the morning greeting (CompositionSuggestions.cpp)

    SuggestionPreparer& suggestionPreparer();
    MorningCycle& morningCycle();
    SuggestionRules::Conditions suggestionConditions() const;
    HelloSurroundings helloSurroundings();
    ChimePlayer& chime();
    // Loads the suggestions, hands them to the notch and starts the morning
    // tick. Once.
    void startSuggestions();

    // ----- The computer relay and computer use (CompositionRelay.cpp)

    QString computerSocketPath() const;
    void startComputerRelay();
    void stopComputerRelay();
    void computerNeedsPermission();
    IntegrationClient& integrationClient();

    // ----- The first run (CompositionPermissions.cpp)

    // The notch stays shut and the companion hidden while the intro or the
    // permission set-up runs.
    void firstRunRunningChanged();
    bool isFirstRunRunning() const;
    // The first run or the welcome tour: the notch stays shut, the status
    // item offers only Quit, and the permission set-up and the suggestions
    // wait for its end.
    bool isFirstRunOrTourRunning() const;
    // Any flow that walks the user through the product: the first run, the
    // welcome tour or the home tour. Taps and dictation give way to it,
    // routines wait and the agents' news is not told.
    bool isOnboarding() const;
    // The front application's identifier as the set-up compares it: the
    // settings application's own, else the desktop's for that app.
    std::optional<QString> frontmostAppID() const;

    // ----- The first run's lifetime (CompositionFirstRun.cpp)

    // Lets the first run's flows, windows and scrim go once a moment has
    // passed with none of them running and the scrim down.
    void releaseFirstRunSoon();
    void releaseFirstRunIfOver();

    // ----- Connectors and connected apps (CompositionConnectors.cpp)

    std::unique_ptr<CustomConnectorHub> makeConnectorHub();
    QCoro::Task<ConnectorSignIn::Result> signInConnector(CustomConnector connector,
        std::optional<QUrl> resourceMetadata, std::optional<OAuthClient> existing);
    WebSheet& integrationSheet();
    std::unique_ptr<WebSheet> makeBrowserSheet();

    // ----- Memory and turn context (CompositionMemory.cpp)

    std::optional<MemoryFiles> memoryForTurn();
    void pullMemory();
    void remember(QList<RememberedLine> lines);
    QString wozzleMemory();
    void loadUserNotes();
    void watchChats();
    void refreshNews();
    void watchFrontmostApps();
    std::optional<ActTarget> currentActTarget() const;
    QCoro::Task<std::optional<AppContext>> currentAppContext();
    QCoro::Task<std::optional<FrontDocument>> readFrontDocument(std::optional<ActTarget> target);

    // ----- Dictation and listening into a field (CompositionDictation.cpp)

    void makeDictation();
    void dictationKey(DictationKeyEvent event);
    bool canStartDictation() const;
    void beginDictation(bool handsFree);
    CorrectionWatcher& correctionWatcher();
    void learnWord(const QString& word);

    // ----- Taps, always-on listening and the microphones (CompositionAlwaysOn.cpp)

    std::unique_ptr<MicrophoneCapture> makeMicrophone();
    void doubleTapped();
    void tripleTapped();
    void startAlwaysOn();
    // Stops always-on listening if it runs, and says the line when given.
    void turnAlwaysOnOff(std::optional<QString> line);
    void sayAlwaysOn(const QString& line);
    bool alwaysOnPaused() const;
    void submitHeard(const QString& text);
    void microphoneSettingMaybeChanged();
    AlwaysOnListener& alwaysOnListener();
    MicrophoneCapture& alwaysOnMicrophone();
    OutputRoute& outputRoute();

    // ----- Session (CompositionSession.cpp)

    bool isSignedIn() const;
    void continueAfterSessionCheck();
    void resumeAfterSignIn();
    void signedIn(const QString& token, const Account& account);
    void signedInAgain();
    void showAccount();

    // ----- Settings (CompositionSettings.cpp)

    SettingsEffects makeSettingsEffects();
    // Wherever the application asks for the settings, the settings window
    // opens on the page asked for; its back button closes it.
    void routeSettingsToWindow();
    void releaseClosedSettingsWindow();
    AppDialogs& dialogs();
    void systemPanel(bool isUp);
    RecordingKeys& recordingKeys();
    VoiceSampler& voiceSampler();
    SettingsMeter& settingsMeter();
    QCoro::Task<QString> diagnostics();
    QCoro::Task<void> openMemoryFolder();
    QCoro::Task<bool> forgetMemory();
    QCoro::Task<SettingsEffects::IntegrationsAnswer> fetchIntegrations(bool withLogos);
    QCoro::Task<std::optional<QString>> askAccountName(AccountNameAsk ask);
    QCoro::Task<std::optional<QString>> chooseFolder(QString message);
    void showAccountMenu();
    QCoro::Task<void> confirmDeleteAccount();
    // Erases the agents' local traces: their folders go to the Trash.
    void eraseThisMac();

    Environment m_environment;
    SystemClock m_clock;
    SystemSleeper m_sleeper;
    // The agents' time limits count while the computer sleeps.
    BootClockSleeper m_runSleeper;
    // The one QML engine that every window's views are made with; it goes
    // after the windows.
    QQmlEngine m_views;
    PostedKeys m_postedKeys;
    // One listener of the desktop's keys and buttons for every monitor: X
    // keeps one event selection per client.
    std::unique_ptr<X11DesktopInput> m_desktopInput;
    // Our windows that take typing take the keyboard when the window manager
    // offers it.
    std::unique_ptr<KeyboardOfferTaker> m_keyboardOffers;

    // Made at construction.
    std::unique_ptr<ProcessPagePrinter> m_printer;
    std::unique_ptr<PDFRequestServer> m_pdfRequests;
    ComputerSessions m_computerSessions;
    std::unique_ptr<WindowSharing> m_windowSharing;
    std::shared_ptr<ChatStore> m_chatStore;
    std::unique_ptr<FileRoutineArchive> m_routineArchive;
    std::unique_ptr<RoutineStore> m_routineStore;
    std::unique_ptr<StoreChats> m_storeChats;
    std::unique_ptr<NetworkWatch> m_networkWatch;
    std::unique_ptr<SleepWatch> m_sleepWatch;
    std::unique_ptr<TimeZoneWatch> m_timeZoneWatch;
    std::unique_ptr<MountWatch> m_mountWatch;
    std::shared_ptr<SuggestionStore> m_suggestionStore;
    std::unique_ptr<NotchState> m_notch;
    std::unique_ptr<AppNames> m_appNames;
    AppGuideMatcher m_appGuides;
    DictationGesture m_dictationGesture;
    HotkeyRoute<HotkeyTarget> m_hotkeyRoute;
    // The desktop's last word on accessibility, read again on each change.
    bool m_hasAccessibility = false;
    std::unique_ptr<QObject> m_accessibilityWatch;
    bool m_buddyActing = false;
    bool m_approvalWaiting = false;
    bool m_isNewsPending = false;
    QStringList m_userNotes;
    std::optional<QDateTime> m_permissionNudgedAt;

    // Made on first use.
    std::unique_ptr<ScrimController> m_scrim;
    std::unique_ptr<PermissionPanelWindowController> m_permissionWindows;
    std::unique_ptr<PermissionFlow> m_permissions;
    // Made with the tour's windows, whose video plays through it: it goes after them.
    std::unique_ptr<SoundtrackPlayer> m_introSoundtrack;
    std::unique_ptr<TourWindowController> m_tourWindows;
    std::unique_ptr<TourFlow> m_tour;
    std::unique_ptr<HomeTour> m_homeTour;
    std::unique_ptr<IntroSpawner> m_introSpawner;
    std::unique_ptr<IntroPointDemo> m_introPointDemo;
    // The intro video fetched for the tour.
    std::unique_ptr<QTemporaryFile> m_introVideo;
    std::unique_ptr<StarterPreparer> m_starterPreparer;
    std::shared_ptr<ServerTransport> m_transport;
    std::unique_ptr<MotionPreference> m_motion;
    std::unique_ptr<QtOverlayDesktop> m_overlayDesktop;
    std::unique_ptr<OverlayWindows> m_overlayWindows;
    std::unique_ptr<OverlayController> m_overlay;
    std::unique_ptr<QtNotchDesktop> m_notchDesktop;
    std::unique_ptr<NotchWindows> m_notchPanels;
    // Its own: a click monitor has one reader, and a turn's end stops the
    // coordinator's.
    std::unique_ptr<GlobalClickMonitor> m_notchClicks;
    std::unique_ptr<NotchWindowManager> m_notchWindows;
    std::unique_ptr<HomeIdleHint> m_idleHint;
    // The controller owns the dock, the state shows it to the windows: they
    // go in the opposite order.
    std::unique_ptr<WozzleDockController> m_wozzleDock;
    std::unique_ptr<WozzleDockState> m_dockState;
    std::unique_ptr<WozzleDockWindows> m_dockWindows;
    // Over the dock: goes before it.
    std::unique_ptr<CardFollowUps> m_cardFollowUps;
    bool m_isDockRefreshPending = false;
    std::unique_ptr<AppApprovalPanel> m_approvalPanel;
    std::unique_ptr<SystemComputer> m_computer;
    std::shared_ptr<ComputerUseGate> m_computerGate;
    std::shared_ptr<AppActionGate> m_appActionGate;
    std::unique_ptr<IntegrationClient> m_integrationClient;
    std::unique_ptr<AgentClient> m_agentClient;
    std::unique_ptr<CodexEngine> m_codexEngine;
    std::shared_ptr<WozzleRunner> m_wozzleRunner;
    // Shared with home, whose agent pages show and change the routines.
    std::shared_ptr<RoutineScheduler> m_routineScheduler;
    std::shared_ptr<SuggestionPreparer> m_suggestionPreparer;
    std::unique_ptr<MorningCycle> m_morningCycle;
    std::unique_ptr<ChimePlayer> m_chime;
    std::unique_ptr<MemoryClient> m_memoryClient;
    std::unique_ptr<MemoryMirror> m_memoryMirror;
    std::unique_ptr<MemoryKeeper> m_memoryKeeper;
    std::unique_ptr<WebSheet> m_signInSheet;
    std::unique_ptr<DesktopOpener> m_opener;
    std::unique_ptr<ConnectorStore> m_connectorStore;
    // The failed saves the user was told of, by what and why, until their
    // store saves again.
    std::set<std::pair<SavedData, int>> m_toldSaveFailures;
    std::unique_ptr<CustomConnectorHub> m_connectorHub;
    std::unique_ptr<AppActionRouter> m_appActionRouter;
    std::unique_ptr<AppsReadiness> m_appsReadiness;
    std::unique_ptr<WebSheet> m_integrationSheet;
    std::unique_ptr<PulseAudioClient> m_pulse;
    std::unique_ptr<AudioInputDevices> m_audioInputDevices;
    std::unique_ptr<MicrophoneFailover> m_microphoneFailover;
    std::unique_ptr<FocusedFieldReader> m_correctionReader;
    std::unique_ptr<SpellCheck> m_spellCheck;
    std::unique_ptr<CorrectionWatcher> m_correctionWatcher;
    std::unique_ptr<MicrophoneCapture> m_alwaysOnMicrophone;
    std::unique_ptr<AlwaysOnListener> m_alwaysOnListener;
    std::unique_ptr<OutputRoute> m_outputRoute;
    // While always-on runs: the microphone setting it started with, and the
    // watch of the settings that restarts its microphone on a change.
    std::optional<QString> m_alwaysOnMicrophoneUID;
    QMetaObject::Connection m_alwaysOnSettingsWatch;
    std::shared_ptr<SettingsModel> m_settingsModel;
    std::unique_ptr<VoiceSampler> m_voiceSampler;
    std::unique_ptr<SettingsMeter> m_settingsMeter;
    std::unique_ptr<RecordingKeys> m_recordingKeys;
    // Goes before the model it shows.
    std::unique_ptr<SettingsPagesWindow> m_settingsWindow;
    bool m_isDeletingAccount = false;

    // Made by start-up.
    std::unique_ptr<MicrophoneCapture> m_microphone;
    std::unique_ptr<SentenceAudioPlayer> m_audioPlayer;
    // X11's, or where a Wayland session hides the screen, none.
    std::unique_ptr<ScreenCapturing> m_screenCapture;
    // The capture the turns use: it tells the user where the screen cannot
    // be seen.
    std::unique_ptr<UnseenScreenNotice> m_turnScreenCapture;
    std::unique_ptr<StrokeCompositor> m_strokeCompositor;
    std::unique_ptr<SystemOutputVolume> m_outputVolume;
    std::unique_ptr<SpotifyClient> m_spotifySearch;
    std::unique_ptr<MprisSpotify> m_spotifySystem;
    std::unique_ptr<SpotifyApp> m_spotifyPlayer;
    std::unique_ptr<TurnRunners> m_turnRunners;
    std::unique_ptr<FrontmostAppWatch> m_frontmostApps;
    std::unique_ptr<GlobalClickMonitor> m_clickMonitor;
    std::unique_ptr<GlobalShortcutMonitor> m_homeShortcut;
    std::unique_ptr<PortalGlobalShortcuts> m_desktopShortcuts;
    std::unique_ptr<StatusItemController> m_statusItem;
    std::unique_ptr<QuitKey> m_quitKey;
    std::unique_ptr<CompositorWatch> m_compositor;
    std::unique_ptr<IntroWindowController> m_introWindows;
    std::unique_ptr<IntroFlow> m_intro;
    std::shared_ptr<InteractionCoordinator> m_coordinator;
    std::unique_ptr<ComputerCallHandler> m_computerCalls;
    std::unique_ptr<AppCallHandler> m_appCalls;
    std::unique_ptr<RoutineCallHandler> m_routineCalls;
    std::unique_ptr<ComputerRelay> m_computerRelay;
    std::unique_ptr<SystemClipboard> m_clipboard;
    std::unique_ptr<X11PasteKeystroke> m_pasteKeystroke;
    std::unique_ptr<FocusedFieldReader> m_insertReader;
    std::unique_ptr<TextInserter> m_textInserter;
    std::unique_ptr<DictationSession> m_dictation;
    std::unique_ptr<FieldListener> m_fieldListener;
    // Made on first use; goes before the microphone and player it uses.
    std::unique_ptr<InterviewSession> m_interview;
    std::unique_ptr<QuietDetector> m_quiet;
    std::unique_ptr<WozzleAnnouncer> m_wozzleAnnouncer;
    std::unique_ptr<QObject> m_inputDeviceObserver;
    QTimer* m_hotkeyRetryTimer = nullptr;

    // Last, so that it goes first: its streams end before anything their
    // consumers reach is gone.
    std::unique_ptr<GlobalHotkeyMonitor> m_hotkey;
};

} // namespace velkin
