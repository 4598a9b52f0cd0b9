/*
 * Makes the program's long-lived objects and connects them to one another. The constructor makes
 * the stores, the system watches and the hotkey monitor at once. Most other parts shown here wait
 * for an accessor, which makes the object on the first call and returns the same one afterwards.
 * Accessors call each other, so asking for one part can bring up those it depends on:
 * microphoneFailover() brings up audioInputDevices(), and that pulse(). Several callbacks hold the
 * root through a QPointer and do nothing once it is gone.
 */
#include "TessaryApp/Composition.h"

#include "Agents/AppActionGate.h"
#include "Agents/AppCallHandler.h"
#include "Agents/AppsReadiness.h"
#include "Agents/CodexEngine.h"
#include "Agents/ComputerCallHandler.h"
#include "Agents/ComputerRelay.h"
#include "Agents/ComputerUseGate.h"
#include "Agents/IntroSpawner.h"
#include "Agents/MemoryKeeper.h"
#include "Agents/MemoryMirror.h"
#include "Agents/MorningCycle.h"
#include "Agents/RoutineCallHandler.h"
#include "Agents/RoutineScheduler.h"
#include "Agents/StarterPreparer.h"
#include "Agents/SuggestionPreparer.h"
#include "Agents/WozzleRunner.h"
#include "Audio/AudioInputDevices.h"
#include "Audio/ChimePlayer.h"
#include "Audio/MicrophoneCapture.h"
#include "Audio/OutputRoute.h"
#include "Audio/PulseAudioClient.h"
#include "Audio/SentenceAudioPlayer.h"
#include "Audio/SettingsMeter.h"
#include "Audio/SoundtrackPlayer.h"
#include "Audio/SystemOutputVolume.h"
#include "Audio/VoiceSampler.h"
#include "Capture/ScreenCaptureService.h"
#include "Capture/StrokeCompositor.h"
#include "Computer/MprisSpotify.h"
#include "Computer/SpotifyApp.h"
#include "Computer/SystemComputer.h"
#include "Connectors/AppActionRouter.h"
#include "Connectors/ConnectorStore.h"
#include "Connectors/CustomConnectorHub.h"
#include "Core/AppGuides/AppGuideCatalog.h"
#include "Core/DailySuggestions/SuggestionStore.h"
#include "Core/Integrations/ConnectorCatalog.h"
#include "Core/Microphone/MicrophoneFailover.h"
#include "Core/Notch/NotchNotice.h"
#include "Core/Routines/FileRoutineArchive.h"
#include "Core/Settings/AppSettings.h"
#include "Core/Stores/BackgroundChatArchive.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Stores/FileChatArchive.h"
#include "Core/Suggestions/FileSuggestionArchive.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"
#include "Core/Wozzles/QuietDetector.h"
#include "Desktop/CompositorWatch.h"
#include "Desktop/KeyboardOfferTaker.h"
#include "Desktop/MotionPreference.h"
#include "Home/Dock/AppApprovalPanel.h"
#include "Home/Dock/CardFollowUps.h"
#include "Home/Dock/WozzleDockController.h"
#include "Home/Dock/WozzleDockState.h"
#include "Home/Dock/WozzleDockWindows.h"
#include "Home/Notch/NotchWindowManager.h"
#include "Home/Notch/NotchWindows.h"
#include "Home/Notch/QtNotchDesktop.h"
#include "Home/Notch/StatusItemController.h"
#include "Home/NotchState.h"
#include "Input/FocusedFieldReader.h"
#include "Input/GlobalClickMonitor.h"
#include "Input/GlobalHotkeyMonitor.h"
#include "Input/GlobalShortcutMonitor.h"
#include "Input/RecordingKeys.h"
#include "Input/SpellCheck.h"
#include "Input/SystemClipboard.h"
#include "Input/TextInserter.h"
#include "Input/X11DesktopInput.h"
#include "Input/X11PasteKeystroke.h"
#include "Onboarding/Intro/IntroFlow.h"
#include "Onboarding/Intro/IntroWindowController.h"
#include "Onboarding/Permissions/PermissionFlow.h"
#include "Onboarding/Permissions/PermissionPanelWindowController.h"
#include "Onboarding/Permissions/ScrimController.h"
#include "Onboarding/Tour/HomeTour.h"
#include "Onboarding/Tour/TourFlow.h"
#include "Onboarding/Tour/TourWindowController.h"
#include "Overlay/OverlayController.h"
#include "Overlay/OverlayWindows.h"
#include "Overlay/QtOverlayDesktop.h"
#include "PDF/PDFRequestServer.h"
#include "PDF/ProcessPagePrinter.h"
#include "Platform/MountWatch.h"
#include "Platform/NetworkWatch.h"
#include "Platform/SleepWatch.h"
#include "Platform/TimeZoneWatch.h"
#include "Platform/WindowSharing.h"
#include "Providers/AgentClient.h"
#include "Providers/IntegrationClient.h"
#include "Providers/MemoryClient.h"
#include "Providers/SpotifyClient.h"
#include "Session/AlwaysOnListener.h"
#include "Session/CorrectionWatcher.h"
#include "Session/DictationSession.h"
#include "Session/FieldListener.h"
#include "Session/InteractionCoordinator.h"
#include "Session/InterviewSession.h"
#include "Session/IntroPointDemo.h"
#include "Session/TurnRunners.h"
#include "Session/WozzleAnnouncer.h"
#include "SettingsPages/SettingsModel.h"
#include "SettingsPages/SettingsPagesWindow.h"
#include "TessaryApp/AppUpdater.h"
#include "TessaryApp/DesktopOpener.h"
#include "TessaryApp/FrontmostAppWatch.h"
#include "TessaryApp/HomeIdleHint.h"
#include "TessaryApp/QuitKey.h"
#include "TessaryApp/StoreChats.h"
#include "TessaryApp/UnseenScreenNotice.h"
#include "TessaryApp/WebSheet.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryFile>
#include <QTimer>

namespace velkin {

// The parameter is moved from at once, so the later initialisers read m_environment instead.
// Members are initialised in the order the class declares them, whatever the order here:
// m_environment, the clock and the sleeper must be declared before what uses them, and
// m_routineArchive before m_routineStore, which takes its bare pointer. Chats, routines and
// suggestions are archived in the same data folder.
Composition::Composition(Environment environment, QObject* parent)
    : QObject(parent)
    , m_environment(std::move(environment))
    , m_desktopInput(std::make_unique<X11DesktopInput>(X11DesktopInput::Dependencies { m_clock, m_postedKeys }))
    , m_keyboardOffers(std::make_unique<KeyboardOfferTaker>())
    , m_windowSharing(std::make_unique<WindowSharing>(m_environment.settings.showsInScreenRecordings()))
    , m_chatStore(std::make_shared<ChatStore>(ChatStore::Dependencies {
          std::make_shared<BackgroundChatArchive>(std::make_shared<FileChatArchive>(m_environment.dataFolder)),
          m_clock, m_sleeper }))
    , m_routineArchive(std::make_unique<FileRoutineArchive>(m_environment.dataFolder))
    , m_routineStore(std::make_unique<RoutineStore>(m_routineArchive.get()))
    , m_storeChats(std::make_unique<StoreChats>(*m_chatStore))
    , m_networkWatch(std::make_unique<NetworkWatch>(NetworkWatch::Config {}))
    , m_sleepWatch(std::make_unique<SleepWatch>())
    , m_timeZoneWatch(std::make_unique<TimeZoneWatch>(TimeZoneWatch::Config {}))
    , m_mountWatch(std::make_unique<MountWatch>(MountWatch::Config {}))
    , m_suggestionStore(std::make_shared<SuggestionStore>(
          SuggestionStore::Dependencies {
              std::make_shared<FileSuggestionArchive>(m_environment.dataFolder), m_clock, m_sleeper },
          SuggestionStore::Config {}))
    , m_notch(std::make_unique<NotchState>(
          NotchState::Dependencies { m_clock, m_sleeper, [] { QGuiApplication::restoreOverrideCursor(); } }))
    , m_appNames(std::make_unique<CatalogueAppNames>(AppDirectory::shared()))
    , m_appGuides(AppGuideCatalog::all())
    , m_dictationGesture(std::chrono::milliseconds(300))
{
    // Each page an agent wants printed is printed in a process of its own:
    // the web engine never comes into the application.
    m_printer = std::make_unique<ProcessPagePrinter>(
        ProcessPagePrinter::Config { .program = QCoreApplication::applicationFilePath() });
    // The request server knows the printer only through this function, which looks up m_printer at
    // each request. Page and folder are taken by value and moved on.
    m_pdfRequests = std::make_unique<PDFRequestServer>(
        PDFRequestServer::Dependencies {
            [this](QString page, QString folder) { return m_printer->print(std::move(page), std::move(folder)); },
            m_sleeper },
        PDFRequestServer::Config { std::chrono::milliseconds(500) });
    // Needs the desktop input made among the initialisers above, and is told this process's own
    // id.
    m_hotkey = std::make_unique<GlobalHotkeyMonitor>(GlobalHotkeyMonitor::Dependencies {
        *m_desktopInput, m_clock, m_sleeper, QCoreApplication::applicationPid() });
    // The list holds pointers because a braced list cannot hold references. Settings, chats,
    // routines and suggestions each save separately, and all four are watched alike; a new store
    // that saves needs an entry here.
    for (const SaveRetry* saves : { &m_environment.settings.store().saves(), &m_chatStore->saves(),
             &m_routineStore->saves(), &m_suggestionStore->saves() })
        watchSaves(*saves);
    qCInfo(Log::session()).noquote() << AppUpdater::status(AppUpdater::ofThisBuild());
}

// The body runs while every member still exists. The members are destroyed after it, in the
// reverse of the order in which the class declares them, so what must happen earlier than that has
// to be done here.
Composition::~Composition()
{
    // Speech stopped while everything is still here: the turns waiting for
    // it go on at once, and read the first run's state and the notch's.
    if (m_audioPlayer)
        m_audioPlayer->stopImmediately();
    // The scheduler goes in its own turn, not with the notch that lasts
    // longer than what the scheduler reads.
    if (m_notch)
        m_notch->services().routines.reset();
}

// Shared by whoever needs the motion setting; overlay() hands it to its desktop.
MotionPreference& Composition::motion()
{
    if (!m_motion)
        m_motion = std::make_unique<MotionPreference>();
    return *m_motion;
}

OverlayController& Composition::overlay()
{
    // Desktop, windows and controller are made together, each from the ones before it, so testing
    // the last is enough.
    if (!m_overlay) {
        m_overlayDesktop = std::make_unique<QtOverlayDesktop>(motion());
        m_overlayWindows = std::make_unique<OverlayWindows>(*m_overlayDesktop, m_views, m_clock);
        // The controller's function keeps a bare pointer to the windows, so m_overlayWindows must
        // not be replaced or destroyed while the controller can still ask for a window.
        m_overlay = std::make_unique<OverlayController>(OverlayController::Dependencies {
            m_environment.settings, *m_overlayDesktop, m_clock, m_sleeper,
            [windows = m_overlayWindows.get()](const OverlayDisplay& display, BuddyState& state) {
                return windows->make(display, state);
            } });
    }
    return *m_overlay;
}

SystemComputer& Composition::computer()
{
    if (!m_computer) {
        // When the environment names no executable, the driver gets an empty string in its place.
        m_computer = std::make_unique<SystemComputer>(SystemComputer::Settings {
            m_environment.executable.value_or(QString()),
            [root = QPointer(this)] {
                // The driver may call from within its own work: act later.
                QTimer::singleShot(0, root, [root] {
                    // The root may have gone by the time the driver calls or the timer fires, so
                    // the pointer is tested at the last moment.
                    if (root)
                        root->computerNeedsPermission();
                });
            },
            m_sleeper, m_postedKeys, m_clock });
    }
    return *m_computer;
}

ComputerUseGate& Composition::computerGate()
{
    if (!m_computerGate) {
        // The gate gets a function, not a value, so a change of the always-allow setting counts
        // from the next time it asks.
        m_computerGate = std::make_shared<ComputerUseGate>(ComputerUseGate::Dependencies {
            *m_chatStore,
            [&settings = m_environment.settings] { return settings.agentAlwaysAllowComputerUse(); },
            [root = QPointer(this)](const WozzleEvent& event) {
                if (root)
                    root->wozzleEvent(event);
            } });
    }
    return *m_computerGate;
}

AppActionGate& Composition::appActionGate()
{
    // Unlike the gate for computer use, this one is given no always-allow setting, only the chats
    // and a way to report events.
    if (!m_appActionGate)
        m_appActionGate = std::make_shared<AppActionGate>(
            AppActionGate::Dependencies { *m_chatStore, [root = QPointer(this)](const WozzleEvent& event) {
                                             if (root)
                                                 root->wozzleEvent(event);
                                         } });
    return *m_appActionGate;
}

IntegrationClient& Composition::integrationClient()
{
    // The transport is asked for only when the first caller needs the client.
    if (!m_integrationClient)
        m_integrationClient = std::make_unique<IntegrationClient>(transport());
    return *m_integrationClient;
}

WozzleRunner& Composition::wozzleRunner()
{
    // m_wozzleRunner stays null until makeWozzleRunner() returns. Nothing called on the way may
    // ask for wozzleRunner(), or it would begin making a second one; the same holds for the other
    // accessors.
    if (!m_wozzleRunner)
        m_wozzleRunner = makeWozzleRunner();
    return *m_wozzleRunner;
}

DesktopOpener& Composition::opener()
{
    if (!m_opener) {
        // The opener reports a file and its kind through this function. The answer needs a dialog,
        // so it runs as a detached task and the opener is not kept waiting for the user.
        m_opener = std::make_unique<DesktopOpener>(
            DesktopOpener::system([root = QPointer(this)](const QUrl& file, const QString& kind) {
                if (root)
                    detach(root->offerFolder(file, kind), root, Log::panel());
            }));
    }
    return *m_opener;
}

// File and kind are taken by value: the coroutine outlives the call that started it, and a
// reference could dangle once it waits for the user.
QCoro::Task<void> Composition::offerFolder(QUrl file, QString kind)
{
    // Taken before the wait, since afterwards `this` may no longer exist.
    QPointer root(this);
    // Held on for as long as the dialog is open, and paired with the call after the answer.
    systemPanel(true);
    // The dialog is given the bare name: /home/u/report.xyz is shown as report.xyz.
    auto asking = dialogs().offerFolder(QFileInfo(file.toLocalFile()).fileName(), kind);
    const bool wanted = co_await asking;
    // The root can be destroyed while the user decides. No member may be touched in that case, so
    // the panel state is left as it is.
    if (!root)
        co_return;
    // Ended whatever the answer, and before the folder is shown.
    systemPanel(false);
    if (wanted)
        opener().reveal(file);
}

WebSheet& Composition::signInSheet()
{
    // The sign-in sheet is kept and used again, whereas makeBrowserSheet() makes a new sheet at
    // each call.
    if (!m_signInSheet)
        m_signInSheet = makeBrowserSheet();
    return *m_signInSheet;
}

std::unique_ptr<WebSheet> Composition::makeBrowserSheet()
{
    // opener() runs here, not when a page is opened, and the sheet keeps a reference to what it
    // returns. A sheet must therefore not be used after m_opener is gone.
    return std::make_unique<WebSheet>(
        WebSheet::Dependencies { [&desktop = opener()](const QUrl& page) { return desktop.open(page); }, m_sleeper },
        WebSheet::Config {});
}

PulseAudioClient& Composition::pulse()
{
    // One client is kept for the audio parts that need it, such as the list of input devices.
    if (!m_pulse)
        m_pulse = std::make_unique<PulseAudioClient>();
    return *m_pulse;
}

AudioInputDevices& Composition::audioInputDevices()
{
    // Making the device list also makes the PulseAudio client if nothing has yet.
    if (!m_audioInputDevices)
        m_audioInputDevices = std::make_unique<AudioInputDevices>(AudioInputDevices::Dependencies { pulse() });
    return *m_audioInputDevices;
}

MicrophoneFailover& Composition::microphoneFailover()
{
    if (!m_microphoneFailover) {
        // Devices and the chosen microphone are read whenever the failover asks, so it works with
        // the present list and setting, not those of the moment it was made.
        m_microphoneFailover = std::make_unique<MicrophoneFailover>(MicrophoneFailover::Dependencies {
            [&devices = audioInputDevices()] { return devices.all(); },
            [&settings = m_environment.settings] { return settings.microphoneDeviceUID(); } });
        // Both microphones share this one failover, so the user hears of each
        // switch once, from the notch.
        m_microphoneFailover->setOnEvent([this](const MicrophoneFailover::Event& event) {
            // The notch windows are asked for inside the branches, so making the failover does not
            // itself bring them up.
            if (const auto* switched = std::get_if<MicrophoneFailover::Switched>(&event)) {
                qCInfo(Log::audio()).noquote()
                    << QStringLiteral("Microphone switched from %1 to %2").arg(switched->from, switched->to);
                notchWindows().showNotice(NotchNotice::micSwitched(switched->from, switched->to));
            } else {
                // Whatever is not a switch is taken to be the loss of the last microphone.
                // std::get throws on any other kind, so a new kind of event needs a branch of its
                // own.
                const QString& from = std::get<MicrophoneFailover::NoMicrophone>(event).from;
                qCWarning(Log::audio()).noquote() << QStringLiteral("No microphone left after %1 failed").arg(from);
                notchWindows().showNotice(NotchNotice::noMicrophone(from));
            }
        });
    }
    return *m_microphoneFailover;
}

GlobalHotkeyMonitor& Composition::hotkey()
{
    // Made in the constructor, so unlike the accessors above this one has nothing to create.
    return *m_hotkey;
}

} // namespace velkin
