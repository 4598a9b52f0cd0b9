// The settings: the settings model and every effect through which it acts on
// the application, the voice sampler and the microphone test, the shortcut
// recording, and the account menu with the deletion of the account.

#include "TessaryApp/Composition.h"

#include "Agents/CodexHome.h"
#include "Agents/ComputerUseGate.h"
#include "Agents/LocalAccountEraser.h"
#include "Agents/MemoryKeeper.h"
#include "Agents/MemoryMirror.h"
#include "Agents/MorningCycle.h"
#include "Agents/WozzleRunner.h"
#include "Audio/AudioInputDevices.h"
#include "Audio/SettingsMeter.h"
#include "Audio/VoiceSampler.h"
#include "Capture/PortalScreenCast.h"
#include "Connectors/CustomConnectorHub.h"
#include "Core/Account/AccountDeletionCopy.h"
#include "Core/Account/SessionStore.h"
#include "Core/Contracts/PermissionChecking.h"
#include "Core/Coordinates/CoordinateMapper.h"
#include "Core/Coordinates/DisplayIdentifier.h"
#include "Core/Dictation/DictationKeyReader.h"
#include "Core/Integrations/ObsidianVaultListFile.h"
#include "Core/Settings/AppSettings.h"
#include "Core/Settings/SettingsCopy.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Support/Detach.h"
#include "Core/Support/ErrorText.h"
#include "Core/Support/Log.h"
#include "Core/Support/ProcessHeap.h"
#include "Core/Support/Text.h"
#include "Desktop/DesktopScreens.h"
#include "Desktop/DisplaySession.h"
#include "Home/NotchState.h"
#include "Input/DesktopInput.h"
#include "Input/GlobalHotkeyMonitor.h"
#include "Desktop/MotionPreference.h"
#include "Input/RecordingKeys.h"
#include "Input/X11DesktopInput.h"
#include "Onboarding/Tour/TourFlow.h"
#include "Overlay/OverlayController.h"
#include "Platform/WindowSharing.h"
#include "Providers/AppClient.h"
#include "Providers/AuthClient.h"
#include "Providers/IntegrationClient.h"
#include "Providers/ServerStatus.h"
#include "Providers/ServerTransport.h"
#include "Providers/SpeechClient.h"
#include "Session/InteractionCoordinator.h"
#include "SettingsPages/SettingsModel.h"
#include "SettingsPages/SettingsPagesWindow.h"
#include "TessaryApp/AppDialogs.h"
#include "TessaryApp/WebSheet.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>
#include <QTimer>

namespace velkin {

namespace {

// A moment after the settings window closed: the window manager has taken
// it down, and a window opened again at once (a setting shown right after
// Back) is kept.
constexpr std::chrono::milliseconds settingsWindowSettles { 1000 };

// Where the settings model's dialogs go when the process has none to show
// (tests, a desktop without widgets): every question is answered "cancel".
class NoDialogs final : public AppDialogs {
public:
    void showAccountMenu(AccountMenu) override { }
    QCoro::Task<bool> confirmAccountDeletion() override { co_return false; }
    void showDeletionFailure(QString) override { }
    void showInformation(QString, QString) override { }
    QCoro::Task<std::optional<QString>> askAccountName(AccountNameAsk) override { co_return std::nullopt; }
    QCoro::Task<std::optional<QString>> chooseFolder(QString) override { co_return std::nullopt; }
    QCoro::Task<bool> offerFolder(QString, QString) override { co_return false; }
};

// Any error of an integration call as the settings see it.
IntegrationError::Reason reasonOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const IntegrationError& integration) {
        return integration.reason();
    } catch (...) {
        return IntegrationError::Reason::Unreachable;
    }
}

// How long the settings window takes to show a setting's page and scroll
// to its row.
constexpr std::chrono::milliseconds settingScrolled { 700 };

template<typename Value>
QCoro::Task<Value> answered(Value value)
{
    co_return value;
}

QCoro::Task<void> answered()
{
    co_return;
}

QCoro::Task<std::optional<AppRelease>> fetchRelease(std::shared_ptr<ServerTransport> server)
{
    auto fetching = AppClient(server).fetch();
    try {
        co_return co_await fetching;
    } catch (...) {
        qCInfo(Log::session()).noquote()
            << QStringLiteral("Release information not fetched: %1").arg(errorText(std::current_exception()));
        co_return std::nullopt;
    }
}

// Runs an integration call that answers nothing, as its failure.
QCoro::Task<SettingsEffects::IntegrationFailure> failureOf(QCoro::Task<void> call)
{
    try {
        co_await std::move(call);
    } catch (...) {
        co_return reasonOf(std::current_exception());
    }
    co_return std::nullopt;
}

} // namespace

SettingsModel& Composition::settingsModel()
{
    if (!m_settingsModel) {
        m_settingsModel = std::make_shared<SettingsModel>(
            SettingsModel::Dependencies {
                .settings = m_environment.settings,
                .clock = m_clock,
                .sleeper = m_sleeper,
                .appNames = *m_appNames,
                .userName = userFullName(),
                .version = QStringLiteral(VELKIN_VERSION),
                .build = VELKIN_BUILD_NUMBER,
                .homeFolder = QDir::homePath(),
                .screenRecordingsUnavailable = WindowSharing::unavailableReason(),
                .dockUnavailable = QStringLiteral("This desktop has no Dock: Velkin lives in the notch and the tray."),
                .desktopLimits = DisplaySession::current().limits(PortalScreenCast::pipeWireListens()),
            },
            SettingsEffects());
        m_settingsModel->setReducesMotion(motion().reducesMotion());
        connect(&motion(), &MotionPreference::changed, m_settingsModel.get(),
            [model = m_settingsModel.get(), &motion = motion()] { model->setReducesMotion(motion.reducesMotion()); });
    }
    return *m_settingsModel;
}

void Composition::showSettingsWindow()
{
    if (!m_settingsWindow) {
        m_settingsWindow = std::make_unique<SettingsPagesWindow>(m_views, settingsModel(), m_clock);
        // An open home stays above ordinary windows: while the settings are
        // shown it steps down, so that they come in front of it.
        connect(m_settingsWindow.get(), &QWindow::visibleChanged, this, &Composition::systemPanel);
        connect(m_settingsWindow.get(), &QWindow::visibleChanged, this, [this](bool visible) {
            if (!visible)
                QTimer::singleShot(settingsWindowSettles, this, &Composition::releaseClosedSettingsWindow);
        });
    }
    m_settingsWindow->present();
}

// Kept, a closed window would hold every page it made (the integrations'
// tens of megabytes of rows, icons and cards), its scene and its compiled
// views for the rest of the process; it is made again as fast as the first
// time, on the page the model names.
void Composition::releaseClosedSettingsWindow()
{
    if (!m_settingsWindow || m_settingsWindow->isVisible())
        return;
    m_settingsWindow.reset();
    // The pages' script objects stay in the engine's heap until it collects
    // them, their compiled views in its cache until it is trimmed, and what
    // they freed among the heap's other blocks, where only a trim hands it
    // back.
    m_views.collectGarbage();
    m_views.trimComponentCache();
    ProcessHeap::returnFreedMemory();
}

QCoro::Task<std::optional<std::pair<QPointF, quint32>>> Composition::showSetting(SettingID id)
{
    settingsModel().highlight(id);
    showSettingsWindow();
    QPointer root(this);
    auto waiting = m_sleeper.sleep(settingScrolled);
    co_await waiting;
    if (!root || !m_settingsWindow || !m_settingsWindow->isVisible() || !m_settingsWindow->screen())
        co_return std::nullopt;
    const std::optional<QPointF> point = settingsModel().pointTarget(id);
    if (!point)
        co_return std::nullopt;
    const QPointF onDesktop = m_settingsWindow->mapToGlobal(*point);
    co_return std::pair(CoordinateMapper::globalFromDesktop(onDesktop, DesktopScreens::primaryFrame()),
        DisplayIdentifier::fromName(m_settingsWindow->screen()->name()));
}

void Composition::routeSettingsToWindow()
{
    // The notch asks for the settings by turning home to its settings page,
    // with the model already on the page asked for: home goes back to where
    // it was and the window shows the page instead.
    connect(m_notch.get(), &NotchState::homePageChanged, this, [this] {
        if (!m_notch->showsSettings())
            return;
        m_chatStore->setPage(m_chatStore->pageBeforeSettings());
        showSettingsWindow();
    });
    settingsModel().setOnBack([root = QPointer(this)] {
        if (root && root->m_settingsWindow)
            root->m_settingsWindow->close();
    });
}

AppDialogs& Composition::dialogs()
{
    static NoDialogs none;
    return m_environment.dialogs ? *m_environment.dialogs : none;
}

void Composition::systemPanel(bool isUp)
{
    if (m_notch->callbacks().onSystemPanel)
        m_notch->callbacks().onSystemPanel(isUp);
}

// Every closure holds the root weakly and, once it is gone, answers what
// the default record answers. The asynchronous ones call a coroutine that
// takes what it needs by value, so that no closure's captures have to live
// while it waits.
SettingsEffects Composition::makeSettingsEffects()
{
    SettingsEffects effects;
    const QPointer root(this);
    const std::shared_ptr<ServerTransport> server = transport();

    // This desktop has no Dock icon to show or hide, and cannot keep the
    // windows out of recordings: the model offers neither switch, and the
    // window sharing keeps the choice and says what it cannot do.
    effects.setShowsInScreenRecordings = [root](bool shown) {
        if (root)
            root->m_windowSharing->set(shown);
    };
    // Releases arrive through the system's packages: there is no updater
    // of our own to hand the check to, so the model asks the server and
    // shows its answer (`checkForUpdatesInApp` stays unset).
    effects.fetchAppInfo = [server] { return fetchRelease(server); };
    effects.openURL = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    effects.copyToPasteboard = [](const QString& text) { QGuiApplication::clipboard()->setText(text); };
    effects.diagnostics = [root] { return root ? root->diagnostics() : answered(QString()); };
    effects.replayWelcomeTour = [root] {
        if (root)
            root->replayWelcomeTour();
    };
    effects.openMemoryFolder = [root] { return root ? root->openMemoryFolder() : answered(); };
    effects.forgetMemory = [root] { return root ? root->forgetMemory() : answered(false); };
    effects.playVoiceSample = [root](const QString& voiceID, double rate, std::function<void()> finished) {
        if (root)
            root->voiceSampler().play(voiceID, rate, std::move(finished));
    };
    effects.stopVoiceSample = [root] {
        if (root && root->m_voiceSampler)
            root->m_voiceSampler->stop();
    };
    effects.canPlaySample = [root] { return !root || !root->m_coordinator || root->m_coordinator->state().isIdle(); };
    effects.inputDevices = [root] { return root ? root->audioInputDevices().all() : QList<InputDevice>(); };
    effects.requestMicrophone = [root] {
        if (!root || root->m_environment.permissions.hasMicrophone())
            return answered(true);
        return root->m_environment.permissions.requestMicrophone();
    };
    effects.startMicTest = [root](const std::optional<QString>& deviceUID, std::function<void(double)> level) {
        return root && root->settingsMeter().start(deviceUID, std::move(level));
    };
    effects.stopMicTest = [root] {
        if (root && root->m_settingsMeter)
            root->m_settingsMeter->stop();
    };
    effects.openMicrophonePane = [root] {
        if (root)
            root->m_environment.permissions.openMicrophoneSettings();
    };
    effects.hasAccessibility = [root] {
        if (!root)
            return true;
        root->refreshAccessibility();
        return root->m_hasAccessibility;
    };
    effects.openAccessibilityPane = [root] {
        if (root)
            root->m_environment.permissions.openAccessibilitySettings();
    };
    effects.bindingsChanged = [root](const SettingsEffects::Bindings& bindings) {
        if (root)
            root->applyShortcuts(bindings);
    };
    // The keys come through the application's own window, which has them
    // while the settings show; the global monitor fires no shortcut
    // meanwhile.
    effects.beginRecording = [root](std::function<void(const ShortcutRecorderInput&)> input) {
        if (!root)
            return;
        root->hotkey().beginRecording([](const ShortcutRecorderInput&) { });
        root->recordingKeys().begin(std::move(input));
    };
    effects.endRecording = [root] {
        if (!root)
            return;
        root->recordingKeys().end();
        root->hotkey().endRecording();
    };
    effects.shortcutProblem = [root](const ShortcutBinding&) -> std::optional<QString> {
        if (!root || root->m_desktopInput->open())
            return std::nullopt;
        return QStringLiteral("Velkin can't hear shortcuts on this desktop: %1")
            .arg(root->m_desktopInput->unavailableReason());
    };
    effects.buddyColourChanged = [root](const QString& hex) {
        if (!root)
            return;
        root->overlay().applySettings();
        root->m_notch->setColorHex(hex);
    };
    effects.dockCursorChanged = [root](bool) {
        if (root)
            root->overlay().applySettings();
    };
    effects.chooseFolder = [root] {
        return root ? root->chooseFolder(QStringLiteral("Choose the folder your agents work in."))
                    : answered(std::optional<QString>());
    };
    // This desktop has no such settings to open: the user is told so.
    effects.openFilesAndFoldersPane = [root] {
        if (!root)
            return;
        root->systemPanel(true);
        root->dialogs().showInformation(
            SettingsCopy::filesAndFoldersTitle.toString(), SettingsCopy::filesAndFoldersNote.toString());
        root->systemPanel(false);
    };
    effects.alwaysAllowComputerUseChanged = [root](bool allowed) {
        if (root && allowed)
            root->computerGate().alwaysAllowTurnedOn();
    };
    effects.suggestTasksChanged = [root](bool on) {
        if (root)
            root->morningCycle().suggestionsSwitched(on);
    };
    effects.fetchIntegrations = [root](bool withLogos) {
        return root ? root->fetchIntegrations(withLogos)
                    : answered(SettingsEffects::IntegrationsAnswer(IntegrationError::Reason::Unreachable));
    };
    effects.connectIntegration = [root](const QString& slug) {
        return root ? root->connectIntegration(slug, std::nullopt, std::nullopt)
                    : answered(IntegrationConnectOutcome { IntegrationConnectOutcome::Failed {} });
    };
    effects.disconnectIntegration = [root](const QString& slug) {
        return root ? failureOf(root->integrationClient().disconnect(slug, std::nullopt))
                    : answered(SettingsEffects::IntegrationFailure(IntegrationError::Reason::Unreachable));
    };
    effects.askAccountName = [root](const AccountNameAsk& ask) {
        return root ? root->askAccountName(ask) : answered(std::optional<QString>());
    };
    effects.connectIntegrationAccount
        = [root](const QString& slug, const std::optional<QString>& label, const std::optional<QString>& replacing) {
              return root ? root->connectIntegration(slug, label, replacing)
                          : answered(IntegrationConnectOutcome { IntegrationConnectOutcome::Failed {} });
          };
    effects.disconnectIntegrationAccount = [root](const QString& slug, const QString& account) {
        return root ? failureOf(root->integrationClient().disconnect(slug, account))
                    : answered(SettingsEffects::IntegrationFailure(IntegrationError::Reason::Unreachable));
    };
    effects.renameIntegrationAccount = [root](const QString& account, const QString& label) {
        return root ? failureOf(root->integrationClient().rename(account, label))
                    : answered(SettingsEffects::IntegrationFailure(IntegrationError::Reason::Unreachable));
    };
    // The user's own connectors and the vault live in the connector hub,
    // which hands every change back to the model.
    effects.addCustomConnector = [root](const CustomConnectorDraft& draft) {
        return root ? root->connectorHub().add(draft) : answered();
    };
    effects.saveCustomConnector = [root](const QUuid& id, const CustomConnectorDraft& draft) {
        return root ? root->connectorHub().save(id, draft) : answered();
    };
    effects.removeCustomConnector = [root](const QUuid& id) {
        return root ? root->connectorHub().remove(id) : answered();
    };
    effects.signInCustomConnector = [root](const QUuid& id) {
        return root ? root->connectorHub().signIn(id) : answered();
    };
    effects.checkCustomConnectors = [root] { return root ? root->connectorHub().checkAll() : answered(); };
    effects.obsidianVaults = []() -> QCoro::Task<std::optional<QList<ObsidianVaultChoice>>> {
        co_return ObsidianVaultListFile::forCurrentUser().read();
    };
    effects.chooseObsidianFolder = [root] {
        return root ? root->chooseFolder(QStringLiteral("Choose your Obsidian vault's folder."))
                    : answered(std::optional<QString>());
    };
    effects.setObsidianVault = [root](const std::optional<QString>& path) {
        return root ? root->connectorHub().setObsidianVault(path) : answered();
    };
    effects.showAccountMenu = [root] {
        if (root)
            root->showAccountMenu();
    };
    return effects;
}

// ----- Keys

void Composition::applyShortcuts(const QMap<ShortcutAction, ShortcutBinding>& bindings)
{
    const auto binding = [&bindings](ShortcutAction action) {
        return bindings.value(action, ShortcutBinding::standard(action));
    };
    const ShortcutBinding dictate = binding(ShortcutAction::Dictate);
    const ShortcutBinding handsFree = binding(ShortcutAction::HandsFreeDictation);
    hotkey().setBindings(binding(ShortcutAction::PushToTalk), binding(ShortcutAction::TextMode), dictate, handsFree);
    m_dictationGesture.handsFreeSharesDictateKeys = DictationKeyReader::handsFreeSharesDictateKeys(dictate, handsFree);
    // The tour shows and listens for the user's own keys.
    if (m_tour)
        m_tour->setShortcuts(binding(ShortcutAction::PushToTalk), binding(ShortcutAction::TextMode));
}

RecordingKeys& Composition::recordingKeys()
{
    if (!m_recordingKeys)
        m_recordingKeys = std::make_unique<RecordingKeys>(m_clock);
    return *m_recordingKeys;
}

// ----- Sound

VoiceSampler& Composition::voiceSampler()
{
    if (!m_voiceSampler) {
        m_voiceSampler = std::make_unique<VoiceSampler>(VoiceSampler::Dependencies {
            [server = transport(), &settings = m_environment.settings](QString voiceID, QString line) {
                return SpeechClient(server, voiceID, settings.elevenLabsVoiceId()).synthesize(line);
            } });
    }
    return *m_voiceSampler;
}

SettingsMeter& Composition::settingsMeter()
{
    if (!m_settingsMeter)
        m_settingsMeter = std::make_unique<SettingsMeter>(audioInputDevices());
    return *m_settingsMeter;
}

// ----- The server and the user

QCoro::Task<void> Composition::openMemoryFolder()
{
    QPointer root(this);
    auto preparing = memoryMirror().prepareFolder();
    const QString folder = co_await preparing;
    if (root)
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

QCoro::Task<bool> Composition::forgetMemory()
{
    QPointer root(this);
    auto forgetting = memoryKeeper().forget();
    const bool forgotten = co_await forgetting;
    if (forgotten && root)
        m_userNotes.clear();
    co_return forgotten;
}

QCoro::Task<SettingsEffects::IntegrationsAnswer> Composition::fetchIntegrations(bool withLogos)
{
    auto fetching = integrationClient().statuses(withLogos);
    try {
        co_return co_await fetching;
    } catch (...) {
        co_return reasonOf(std::current_exception());
    }
}

QCoro::Task<QString> Composition::diagnostics()
{
    const QUrl base = m_environment.settings.serverBaseURL();
    const QString version = settingsModel().version();
    const qint64 build = settingsModel().build();
    auto probing = ServerStatus { base, m_environment.urlSession }.isReachable();
    const bool reachable = co_await probing;
    co_return SettingsCopy::diagnostics(version, build, QSysInfo::prettyProductName(), reachable, base.host());
}

QCoro::Task<std::optional<QString>> Composition::askAccountName(AccountNameAsk ask)
{
    QPointer root(this);
    systemPanel(true);
    auto asking = dialogs().askAccountName(ask);
    const std::optional<QString> typed = co_await asking;
    if (root)
        systemPanel(false);
    const QString name = Text::trimmedWhitespaceAndNewlines(typed.value_or(QString()));
    co_return name.isEmpty() ? std::nullopt : std::optional(name);
}

QCoro::Task<std::optional<QString>> Composition::chooseFolder(QString message)
{
    QPointer root(this);
    systemPanel(true);
    auto choosing = dialogs().chooseFolder(message);
    const std::optional<QString> folder = co_await choosing;
    if (root)
        systemPanel(false);
    co_return folder;
}

// ----- The account menu and deleting the account

void Composition::showAccountMenu()
{
    dialogs().showAccountMenu({ m_isDeletingAccount,
        [root = QPointer(this)] {
            if (root)
                root->signOut();
        },
        [root = QPointer(this)] {
            if (root)
                detach(root->confirmDeleteAccount(), root, Log::session());
        } });
}

QCoro::Task<void> Composition::confirmDeleteAccount()
{
    if (m_isDeletingAccount)
        co_return;
    QPointer root(this);
    systemPanel(true);
    auto asking = dialogs().confirmAccountDeletion();
    const bool confirmed = co_await asking;
    if (!root)
        co_return;
    systemPanel(false);
    if (confirmed && !m_isDeletingAccount)
        co_await deleteAccount();
}

QCoro::Task<void> Composition::deleteAccount()
{
    m_isDeletingAccount = true;
    wozzleRunner().stopAll();
    QPointer root(this);
    auto deleting = AuthClient(transport()).deleteAccount();
    const AccountDeletion answer = co_await deleting;
    if (!root)
        co_return;
    m_isDeletingAccount = false;
    std::optional<AccountDeletionFailure> failure;
    switch (answer) {
    case AccountDeletion::Deleted:
        qCInfo(Log::session()).noquote() << QStringLiteral("Account deleted");
        eraseThisMac();
        sessionEnded();
        co_return;
    case AccountDeletion::SignedOut:
        // The transport has ended the session; nothing was deleted, so
        // nothing here is erased.
        failure = AccountDeletionFailure::SignedOut;
        break;
    case AccountDeletion::IntegrationsFailed:
        failure = AccountDeletionFailure::Integrations;
        break;
    case AccountDeletion::Unreachable:
        failure = AccountDeletionFailure::Unreachable;
        break;
    }
    const QString text = AccountDeletionCopy::failure(*failure);
    qCWarning(Log::session()).noquote() << QStringLiteral("Account not deleted: %1").arg(text);
    systemPanel(true);
    dialogs().showDeletionFailure(text);
    systemPanel(false);
}

void Composition::eraseThisMac()
{
    wozzleRunner().stopAll();
    LocalAccountEraser({
                           .folderBase = wozzleFolderBase(),
                           .codexHome = CodexHome::defaultDirectory(m_environment.dataFolder),
                           .home = QDir::homePath(),
                       })
        .erase(*m_chatStore, *m_routineStore, *m_suggestionStore);
    memoryMirror().clear();
}

} // namespace velkin
