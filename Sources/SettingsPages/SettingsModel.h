#pragma once

#include "Core/Account/Account.h"
#include "Core/Contracts/ActivityDisplaying.h"
#include "Core/Contracts/InputDevice.h"
#include "Core/Contracts/NotchSettings.h"
#include "Core/Input/ShortcutBinding.h"
#include "Core/Input/ShortcutRecorder.h"
#include "Core/Integrations/ConnectedApps.h"
#include "Core/Integrations/Connector.h"
#include "Core/Integrations/CustomConnector.h"
#include "Core/Integrations/IntegrationRowDisplay.h"
#include "Core/Integrations/IntegrationState.h"
#include "Core/Integrations/IntegrationStatuses.h"
#include "Core/Integrations/LocalToolStatus.h"
#include "Core/Integrations/LocalToolkitEntry.h"
#include "Core/Settings/AppRelease.h"
#include "Core/Settings/LanguageCatalog.h"
#include "Core/Settings/SettingID.h"
#include "Core/Settings/SettingsPage.h"
#include "Core/Settings/VoiceCatalog.h"
#include "Core/Tour/LevelEnvelope.h"
#include "SettingsPages/CustomCardPresenter.h"
#include "SettingsPages/ObsidianCardPresenter.h"
#include "SettingsPages/SettingsEffects.h"
#include "SettingsPages/SettingsRows.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace velkin {

class AppNames;
class AppSettings;
class Clock;
class Sleeper;

// The one state object of the settings pages: it mirrors the settings the
// user can change (every switch writes straight back to the settings), holds
// what runs on a page (a shortcut being recorded, the microphone test, a
// voice sample, the connected apps and custom connectors with their cards)
// and acts on the rest of the application only through its effects record.
// The composition root owns it; views bind to it and call its intents.
// Main thread only.
//
// Pages, settings and shortcut actions cross to QML by their raw names
// ("dictation", "speech-speed", "pushToTalk"); an empty text stands for
// none. The operations are spread over one file per page area.
class SettingsModel final : public QObject, public NotchSettings, public ActivityDisplaying {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings model is made by the application and handed to its views.")
    // Two enumerations share a case name: QML names them in full
    // (SettingsModel.MicTest.Idle).
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

    // ----- The window, the sidebar and the ring
    Q_PROPERTY(QString page READ pageName WRITE setPageName NOTIFY pageChanged)
    Q_PROPERTY(QAbstractItemModel* pages READ pages CONSTANT)
    Q_PROPERTY(QString hoveredPage READ hoveredPage WRITE setHoveredPage NOTIFY hoveredPageChanged)
    Q_PROPERTY(QString highlightedSetting READ highlightedSettingName NOTIFY highlightChanged)
    Q_PROPERTY(bool drawsStatically READ drawsStatically NOTIFY drawsStaticallyChanged)
    // The desktop's reduce-motion preference, set by the application.
    Q_PROPERTY(bool reducesMotion READ reducesMotion WRITE setReducesMotion NOTIFY reducesMotionChanged)
    Q_PROPERTY(QString userName READ userName CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(int build READ build CONSTANT)
    Q_PROPERTY(QString footer READ footer CONSTANT)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY accountChanged)
    Q_PROPERTY(QString accountLabel READ accountLabel NOTIFY accountChanged)
    Q_PROPERTY(QString accountMonogram READ accountMonogram NOTIFY accountChanged)

    // ----- General
    Q_PROPERTY(bool showsInDock READ showsInDock WRITE setShowsInDock NOTIFY showsInDockChanged)
    Q_PROPERTY(bool canShowInDock READ canShowInDock CONSTANT)
    Q_PROPERTY(QString dockNote READ dockNote CONSTANT)
    Q_PROPERTY(QString desktopLimits READ desktopLimits CONSTANT)
    Q_PROPERTY(bool showsInScreenRecordings READ showsInScreenRecordings WRITE setShowsInScreenRecordings NOTIFY
                   showsInScreenRecordingsChanged)
    Q_PROPERTY(bool canHideFromScreenRecordings READ canHideFromScreenRecordings CONSTANT)
    Q_PROPERTY(QString screenRecordingsNote READ screenRecordingsNote CONSTANT)
    Q_PROPERTY(bool quickPeekOnHover READ quickPeekOnHover WRITE setQuickPeekOnHover NOTIFY quickPeekOnHoverChanged)
    Q_PROPERTY(UpdateState updateState READ updateState NOTIFY updateChanged)
    Q_PROPERTY(QString updateLine READ updateLine NOTIFY updateChanged)
    Q_PROPERTY(QUrl downloadURL READ downloadURL NOTIFY updateChanged)
    Q_PROPERTY(QUrl whatsNewURL READ whatsNewURL NOTIFY linksChanged)
    Q_PROPERTY(QUrl whatsAppURL READ whatsAppURL NOTIFY linksChanged)
    Q_PROPERTY(QUrl redditURL READ redditURL NOTIFY linksChanged)
    Q_PROPERTY(bool canReportProblem READ canReportProblem NOTIFY linksChanged)
    Q_PROPERTY(bool diagnosticsCopied READ diagnosticsCopied NOTIFY diagnosticsCopiedChanged)
    Q_PROPERTY(bool isAskingToForget READ isAskingToForget WRITE setAskingToForget NOTIFY forgetChanged)
    Q_PROPERTY(bool isForgetting READ isForgetting NOTIFY forgetChanged)
    Q_PROPERTY(QString memoryFailure READ memoryFailure NOTIFY forgetChanged)
    Q_PROPERTY(bool canUseMemory READ signedIn NOTIFY accountChanged)

    // ----- Voice
    Q_PROPERTY(double speechRate READ speechRate NOTIFY speechRateChanged)
    Q_PROPERTY(QAbstractItemModel* speeds READ speeds CONSTANT)
    Q_PROPERTY(QString voiceID READ voiceID NOTIFY voiceChanged)
    Q_PROPERTY(QAbstractItemModel* voices READ voices CONSTANT)

    // ----- Microphone
    Q_PROPERTY(QAbstractItemModel* inputDevices READ inputDevices CONSTANT)
    // Empty while the system's default input is the choice (also when the
    // chosen device is not plugged in).
    Q_PROPERTY(QString selectedDeviceUID READ selectedDeviceUIDText NOTIFY microphoneChanged)
    Q_PROPERTY(MicTest micTest READ micTest NOTIFY micTestChanged)

    // ----- Dictation
    Q_PROPERTY(bool autoDetectLanguage READ autoDetectLanguage WRITE setAutoDetectLanguage NOTIFY
                   autoDetectLanguageChanged)
    Q_PROPERTY(QString dictationLanguage READ dictationLanguage NOTIFY dictationLanguageChanged)
    Q_PROPERTY(QString languageQuery READ languageQuery WRITE setLanguageQuery NOTIFY languageQueryChanged)
    Q_PROPERTY(QAbstractItemModel* languages READ languages CONSTANT)
    Q_PROPERTY(QAbstractItemModel* customWords READ customWordRows CONSTANT)
    Q_PROPERTY(QString newWord READ newWord WRITE setNewWord NOTIFY newWordChanged)
    Q_PROPERTY(int wordShakes READ wordShakes NOTIFY wordShakesChanged)

    // ----- Shortcuts
    Q_PROPERTY(QAbstractItemModel* shortcuts READ shortcuts CONSTANT)

    // ----- Cursor
    Q_PROPERTY(QString buddyColorHex READ buddyColorHex NOTIFY buddyColorHexChanged)
    Q_PROPERTY(QAbstractItemModel* cursorColours READ cursorColours CONSTANT)
    Q_PROPERTY(bool dockCursor READ dockCursor WRITE setDockCursor NOTIFY dockCursorChanged)

    // ----- Agents
    Q_PROPERTY(QString agentFolderLabel READ agentFolderLabel NOTIFY agentFolderChanged)
    Q_PROPERTY(bool usesDefaultAgentFolder READ usesDefaultAgentFolder NOTIFY agentFolderChanged)
    Q_PROPERTY(QString agentFolderProblem READ agentFolderProblem NOTIFY agentFolderChanged)
    Q_PROPERTY(bool agentAlwaysAllowComputerUse READ agentAlwaysAllowComputerUse WRITE
                   setAgentAlwaysAllowComputerUse NOTIFY agentAlwaysAllowComputerUseChanged)
    Q_PROPERTY(bool agentSuggestTasks READ agentSuggestTasks WRITE setAgentSuggestTasks NOTIFY agentSuggestTasksChanged)
    Q_PROPERTY(bool agentSpeakOnStartFinish READ agentSpeakOnStartFinish WRITE setAgentSpeakOnStartFinish NOTIFY
                   agentSpeakOnStartFinishChanged)
    Q_PROPERTY(bool agentShowUpdatesBesideCursor READ agentShowUpdatesBesideCursor WRITE
                   setAgentShowUpdatesBesideCursor NOTIFY agentShowUpdatesBesideCursorChanged)
    Q_PROPERTY(bool showsLegacyAgents READ showsLegacyAgents WRITE setShowsLegacyAgents NOTIFY showsLegacyAgentsChanged)

    // ----- Integrations
    Q_PROPERTY(QString integrationQuery READ integrationQuery WRITE setIntegrationQuery NOTIFY integrationQueryChanged)
    Q_PROPERTY(QString integrationCaption READ integrationCaption NOTIFY integrationsChanged)
    Q_PROPERTY(bool canConnectApps READ canConnectApps NOTIFY integrationsChanged)
    // The account rows' buttons act: apps can be connected and none is
    // connecting.
    Q_PROPERTY(bool canActOnAccounts READ canActOnAccounts NOTIFY integrationsChanged)
    Q_PROPERTY(bool usesObsidianVault READ usesObsidianVault NOTIFY integrationsChanged)
    Q_PROPERTY(QAbstractItemModel* connectors READ shownConnectorRows CONSTANT)
    Q_PROPERTY(QAbstractItemModel* connectedConnectors READ connectedConnectorRows CONSTANT)
    Q_PROPERTY(QString hoveredConnector READ hoveredConnector WRITE setHoveredConnector NOTIFY hoveredConnectorChanged)
    Q_PROPERTY(QAbstractItemModel* customConnectors READ shownCustomConnectorRows CONSTANT)
    Q_PROPERTY(bool canAddCustomConnector READ signedIn NOTIFY accountChanged)
    Q_PROPERTY(CustomCardPresenter* customCard READ customCard CONSTANT)
    Q_PROPERTY(ObsidianCardPresenter* obsidianCard READ obsidianCard CONSTANT)

public:
    enum class UpdateState { Idle, Checking, Answered };
    Q_ENUM(UpdateState)
    enum class MicTest { Idle, Running, Denied };
    Q_ENUM(MicTest)

    struct Dependencies {
        AppSettings& settings;
        const Clock& clock;
        // The model's waits (notices, the ring, the copied state).
        Sleeper& sleeper;
        // The display names of connected apps.
        const AppNames& appNames;
        // The user's full name as the system knows it; may be empty.
        QString userName;
        QString version;
        qint64 build = 1;
        // Where "~" abbreviates agent folders for the assistant.
        QString homeFolder;
        // Why this desktop cannot keep the windows out of screen
        // recordings; nothing where it can.
        std::optional<QString> screenRecordingsUnavailable;
        // Why this desktop has no Dock icon to show; nothing where it has.
        std::optional<QString> dockUnavailable;
        // What Velkin can and cannot do on this desktop, where it cannot do
        // everything (a Wayland session); nothing where it can.
        std::optional<QString> desktopLimits;
    };

    // What an update check said last.
    struct UpdateCheck {
        UpdateState state = UpdateState::Idle;
        std::optional<AppRelease::Answer> answer;
        bool operator==(const UpdateCheck&) const = default;
    };

    // A notice under one shortcut row.
    struct ShortcutNotice {
        ShortcutAction action;
        QString text;
        int id = 0;
        bool operator==(const ShortcutNotice&) const = default;
    };

    static constexpr QStringView needsAccessibility = u"Velkin needs Accessibility to hear a new shortcut.";
    static constexpr QStringView x11WindowsOnly
        = u"On this Wayland desktop, these keys reach Velkin only while an X11 window has the keyboard.";
    static constexpr QStringView desktopTrigger = u"Your desktop's shortcut: %1.";
    static constexpr QStringView desktopTriggerUnset = u"Choose its keys in your desktop's shortcut settings.";
    static constexpr QStringView memoryFailureLine = u"Couldn't reach the server. Try again.";
    // Statuses of connected apps older than this are asked for again.
    static constexpr std::chrono::seconds buddyAppsMaxAge { 600 };

    // Reads the mirrored settings, with the catalogues' fallbacks, and
    // writes nothing back.
    SettingsModel(Dependencies dependencies, SettingsEffects effects, QObject* parent = nullptr);
    ~SettingsModel() override;

    const SettingsEffects& effects() const { return m_effects; }
    void setEffects(SettingsEffects effects) { m_effects = std::move(effects); }
    // The snapshot run draws still pictures.
    void setDrawsStatically(bool still);

    // ----- Window, sidebar, account (SettingsModel.cpp)

    SettingsPage page() const { return m_page; }
    void setPage(SettingsPage page) override;
    QString pageName() const;
    void setPageName(const QString& name);
    QAbstractItemModel* pages() const;
    QString hoveredPage() const { return m_hoveredPage; }
    void setHoveredPage(const QString& page);
    bool drawsStatically() const { return m_drawsStatically; }
    bool reducesMotion() const { return m_reducesMotion; }
    void setReducesMotion(bool reduces);
    QString userName() const { return m_dependencies.userName; }
    QString version() const { return m_dependencies.version; }
    int build() const { return int(m_dependencies.build); }
    QString footer() const;
    const std::optional<Account>& account() const { return m_account; }
    void setAccount(const std::optional<Account>& account);
    bool signedIn() const { return m_account.has_value(); }
    QString accountLabel() const;
    QString accountMonogram() const;
    void hidden() override;
    void setOnBack(std::function<void()> back) override { m_onBack = std::move(back); }
    void setOnChange(std::function<void()> changed) override { m_onChange = std::move(changed); }
    bool suggestsTasks() const override { return m_agentSuggestTasks; }
    Q_INVOKABLE void back();
    Q_INVOKABLE void accountCardClicked();

    // The voice turn's companion changed mode: leaving the resting mode
    // stops a voice sample and the microphone test.
    void setActivity(const BuddyMode& mode) override;
    void setAudioLevel(double) override { }

    // ----- Highlight (SettingsModelHighlight.cpp)

    // Shows the setting's page with the setting ringed for 4 s.
    void highlight(SettingID id) override;
    Q_INVOKABLE void clearHighlight();
    std::optional<SettingID> highlightedSetting() const { return m_highlightedSetting; }
    QString highlightedSettingName() const;
    // The ringed row's frame, in the window's coordinates, whenever it
    // changes; the first report of a highlight asks the page to scroll the
    // row into view (scrollRequested).
    Q_INVOKABLE void reportHighlightFrame(const QRectF& frame, const QString& setting);
    // The visible part of the page's scroll area, in the same coordinates.
    Q_INVOKABLE void reportPageViewport(const QRectF& viewport);
    // The ring's opacity at a moment.
    Q_INVOKABLE double ringOpacity(const QDateTime& now, bool reduceMotion) const;
    // Where the companion should point at the ringed row; nothing while the
    // row is not in sight.
    std::optional<QPointF> pointTarget(SettingID id) const;
    // Each setting's current value as the assistant is told it.
    QMap<SettingID, QString> currentSettingValues() const;

    // ----- General (SettingsModelGeneral.cpp)

    bool showsInDock() const { return m_showsInDock; }
    void setShowsInDock(bool shown);
    bool canShowInDock() const { return !m_dependencies.dockUnavailable; }
    QString dockNote() const { return m_dependencies.dockUnavailable.value_or(QString()); }
    QString desktopLimits() const { return m_dependencies.desktopLimits.value_or(QString()); }
    bool showsInScreenRecordings() const { return m_showsInScreenRecordings; }
    void setShowsInScreenRecordings(bool shown);
    bool canHideFromScreenRecordings() const { return !m_dependencies.screenRecordingsUnavailable; }
    QString screenRecordingsNote() const { return m_dependencies.screenRecordingsUnavailable.value_or(QString()); }
    bool quickPeekOnHover() const { return m_quickPeekOnHover; }
    void setQuickPeekOnHover(bool peek);
    const UpdateCheck& update() const { return m_update; }
    UpdateState updateState() const { return m_update.state; }
    QString updateLine() const;
    QUrl downloadURL() const;
    const AppLinks& links() const { return m_links; }
    QUrl whatsNewURL() const { return m_links.whatsNew.value_or(QUrl()); }
    QUrl whatsAppURL() const { return m_links.whatsApp.value_or(QUrl()); }
    QUrl redditURL() const { return m_links.reddit.value_or(QUrl()); }
    bool canReportProblem() const { return m_links.support.has_value(); }
    bool diagnosticsCopied() const { return m_diagnosticsCopied; }
    bool isAskingToForget() const { return m_isAskingToForget; }
    void setAskingToForget(bool asking);
    bool isForgetting() const { return m_isForgetting; }
    QString memoryFailure() const { return m_memoryFailure.value_or(QString()); }
    Q_INVOKABLE void checkForUpdates();
    // The General page came into view.
    Q_INVOKABLE void loadLinks();
    Q_INVOKABLE void open(const QUrl& url);
    Q_INVOKABLE void replayWelcomeTour();
    Q_INVOKABLE void openMemoryFiles();
    Q_INVOKABLE void askToForget();
    Q_INVOKABLE void forgetEverything();
    Q_INVOKABLE void reportProblem();
    Q_INVOKABLE void copyDiagnostics();

    // ----- Voice (SettingsModelVoice.cpp)

    double speechRate() const { return m_speechRate; }
    QAbstractItemModel* speeds() const;
    QString voiceID() const { return m_voiceID; }
    QAbstractItemModel* voices() const;
    Q_INVOKABLE void selectSpeed(double speed);
    Q_INVOKABLE void tapVoice(const QString& id);

    // ----- Microphone (SettingsModelMicrophone.cpp)

    QAbstractItemModel* inputDevices() const;
    std::optional<QString> selectedDeviceUID() const;
    QString selectedDeviceUIDText() const { return selectedDeviceUID().value_or(QString()); }
    MicTest micTest() const { return m_micTest; }
    const LevelEnvelope& level() const { return m_level; }
    // Lit bars of the 16-bar meter at a moment.
    Q_INVOKABLE int litBars(const QDateTime& at) const;
    // The devices are asked for afresh; the composition root calls it when
    // they change, the page when it comes into view.
    Q_INVOKABLE void refreshDevices();
    // An empty uid chooses the system's default input.
    Q_INVOKABLE void selectDevice(const QString& uid);
    Q_INVOKABLE void toggleMicTest();
    Q_INVOKABLE void stopMicTest();
    Q_INVOKABLE void openMicrophonePane();

    // ----- Dictation, cursor, agent folder (SettingsModelDictation.cpp)

    bool autoDetectLanguage() const { return m_autoDetectLanguage; }
    void setAutoDetectLanguage(bool detect);
    QString dictationLanguage() const { return m_dictationLanguage; }
    QString languageQuery() const { return m_languageQuery; }
    void setLanguageQuery(const QString& query);
    QAbstractItemModel* languages() const;
    QList<Language> shownLanguages() const;
    const QStringList& customWords() const { return m_customWords; }
    QAbstractItemModel* customWordRows() const;
    QString newWord() const { return m_newWord; }
    void setNewWord(const QString& word);
    int wordShakes() const { return m_wordShakes; }
    Q_INVOKABLE void selectLanguage(const QString& code);
    Q_INVOKABLE void addWord();
    Q_INVOKABLE void removeWord(const QString& word);

    QString buddyColorHex() const { return m_buddyColorHex; }
    QAbstractItemModel* cursorColours() const;
    bool dockCursor() const { return m_dockCursor; }
    void setDockCursor(bool docked);
    Q_INVOKABLE void selectColour(const QString& hex);
    Q_INVOKABLE bool isSelectedColour(const QString& hex) const;

    const std::optional<QString>& agentFolder() const { return m_agentFolder; }
    QString agentFolderLabel() const;
    bool usesDefaultAgentFolder() const { return !m_agentFolder; }
    QString agentFolderProblem() const { return m_agentFolderProblem.value_or(QString()); }
    bool agentAlwaysAllowComputerUse() const { return m_agentAlwaysAllowComputerUse; }
    void setAgentAlwaysAllowComputerUse(bool allow);
    bool agentSuggestTasks() const { return m_agentSuggestTasks; }
    void setAgentSuggestTasks(bool suggest);
    bool agentSpeakOnStartFinish() const { return m_agentSpeakOnStartFinish; }
    void setAgentSpeakOnStartFinish(bool speak);
    bool agentShowUpdatesBesideCursor() const { return m_agentShowUpdatesBesideCursor; }
    void setAgentShowUpdatesBesideCursor(bool show);
    bool showsLegacyAgents() const { return m_showsLegacyAgents; }
    void setShowsLegacyAgents(bool show);
    Q_INVOKABLE void chooseAgentFolder();
    Q_INVOKABLE void useDefaultAgentFolder();
    Q_INVOKABLE void openFilesAndFoldersPane();

    // ----- Shortcuts (SettingsModelShortcuts.cpp)

    const QMap<ShortcutAction, ShortcutBinding>& bindings() const { return m_bindings; }
    ShortcutBinding binding(ShortcutAction action) const override;
    int shakes(ShortcutAction action) const { return m_shortcutShakes.value(action); }
    const std::optional<ShortcutNotice>& notice() const { return m_notice; }
    QAbstractItemModel* shortcuts() const;
    std::optional<ShortcutAction> recordingAction() const { return m_recordingAction; }
    Q_INVOKABLE void startRecording(const QString& action);
    void startRecording(ShortcutAction action);
    Q_INVOKABLE void cancelRecording();
    void recorderInput(const ShortcutRecorderInput& input);
    Q_INVOKABLE void resetShortcuts();
    bool claimsEscape() const override;
    // How the shortcuts reach Velkin on this desktop, said beside each one:
    // on X11 every key does, and nothing is said; under Wayland through the
    // desktop's own shortcuts (with the keys it says each has), or only
    // while an X11 window has the keyboard.
    enum class ShortcutReach { AllKeys, DesktopShortcuts, X11WindowsOnly };
    void setShortcutReach(ShortcutReach reach, QMap<ShortcutAction, QString> desktopTriggers = {});
    // The keys the desktop said each action has when it last bound them.
    QMap<ShortcutAction, QString> keptDesktopTriggers() const;

    // ----- Integrations (SettingsModelIntegrations.cpp)

    QString integrationQuery() const { return m_integrationQuery; }
    void setIntegrationQuery(const QString& query);
    QString integrationCaption() const;
    bool canConnectApps() const { return signedIn() && m_integrationsSetUp; }
    bool canActOnAccounts() const { return canConnectApps() && !m_connectingSlug; }
    bool usesObsidianVault() const { return m_obsidianPath.has_value(); }
    const QMap<QString, IntegrationStatus>& integrationStatuses() const { return m_integrationStatuses; }
    const QMap<QString, QUrl>& integrationLogos() const { return m_integrationLogos; }
    QAbstractItemModel* shownConnectorRows() const;
    QAbstractItemModel* connectedConnectorRows() const;
    QString hoveredConnector() const { return m_hoveredConnector; }
    void setHoveredConnector(const QString& slug);
    IntegrationState integrationState(const Connector& connector) const;
    IntegrationRowDisplay integrationRow(const Connector& connector) const;
    QList<IntegrationAccount> accountRows(const Connector& connector) const;
    QList<Connector> connectedConnectors() const;
    // The rows' buttons, by the connector's slug and an account's id.
    Q_INVOKABLE void pressIntegration(const QString& slug);
    Q_INVOKABLE void addAccount(const QString& slug);
    Q_INVOKABLE void renameAccount(const QString& slug, const QString& accountID);
    Q_INVOKABLE void reconnectAccount(const QString& slug, const QString& accountID);
    Q_INVOKABLE void disconnectAccount(const QString& slug, const QString& accountID);
    // The Integrations page came into view.
    Q_INVOKABLE void refreshIntegrationsPage();
    QCoro::Task<void> refreshIntegrations();
    // The connected apps for the voice assistant, from what is known; old
    // statuses are asked for again in the background.
    std::optional<ConnectedApps> buddyApps();
    // The same for suggestion research, after asking for old statuses.
    QCoro::Task<std::optional<ConnectedApps>> researchApps();
    // The session ended: cards close and the server's state is forgotten.
    void integrationsSignedOut();

    // ----- Custom connectors (SettingsModelCustomConnectors.cpp)

    // The connector hub's connectors, toolkits and vault, whenever they
    // change.
    void localChanged(const QList<CustomConnector>& connectors, const QList<LocalToolkitEntry>& toolkits,
                      const std::optional<QString>& obsidianPath);
    const QList<CustomConnector>& customConnectors() const { return m_customConnectors; }
    const std::optional<QString>& obsidianPath() const { return m_obsidianPath; }
    QAbstractItemModel* shownCustomConnectorRows() const;
    QList<CustomConnector> shownCustomConnectors() const;
    std::optional<LocalToolkitEntry> localEntry(const CustomConnector& connector) const;
    IntegrationRowDisplay customRow(const CustomConnector& connector) const;
    std::optional<QString> customFailure(const CustomConnector& connector) const;
    CustomCardPresenter* customCard() const { return m_customCard.get(); }
    Q_INVOKABLE void openAddCustomConnector();
    Q_INVOKABLE void pressCustomConnector(const QString& id);
    Q_INVOKABLE void pressCustomConnectorSecondary(const QString& id);
    Q_INVOKABLE void editCustomConnector(const QString& id);
    Q_INVOKABLE void cancelCustomCard();
    Q_INVOKABLE void submitCustomCard();
    Q_INVOKABLE void removeEditedCustomConnector();

    // ----- Obsidian (SettingsModelObsidian.cpp)

    ObsidianCardPresenter* obsidianCard() const { return m_obsidianCard.get(); }
    std::optional<LocalToolStatus> obsidianStatus() const;
    IntegrationRowDisplay obsidianRow() const;
    Q_INVOKABLE void selectObsidianVault(const QString& path);
    Q_INVOKABLE void chooseObsidianFolder();
    Q_INVOKABLE void saveObsidianCard();
    Q_INVOKABLE void stopUsingObsidianVault();
    Q_INVOKABLE void cancelObsidianCard();

Q_SIGNALS:
    void pageChanged();
    void hoveredPageChanged();
    void highlightChanged();
    void scrollRequested();
    void drawsStaticallyChanged();
    void reducesMotionChanged();
    void accountChanged();
    void showsInDockChanged();
    void showsInScreenRecordingsChanged();
    void quickPeekOnHoverChanged();
    void updateChanged();
    void linksChanged();
    void diagnosticsCopiedChanged();
    void forgetChanged();
    void speechRateChanged();
    void voiceChanged();
    void microphoneChanged();
    void micTestChanged();
    void autoDetectLanguageChanged();
    void dictationLanguageChanged();
    void languageQueryChanged();
    void newWordChanged();
    void wordShakesChanged();
    void buddyColorHexChanged();
    void dockCursorChanged();
    void agentFolderChanged();
    void agentAlwaysAllowComputerUseChanged();
    void agentSuggestTasksChanged();
    void agentSpeakOnStartFinishChanged();
    void agentShowUpdatesBesideCursorChanged();
    void showsLegacyAgentsChanged();
    void integrationQueryChanged();
    void integrationsChanged();
    // Words for a screen reader, of a change made away from the keyboard:
    // a connector added.
    void noted(const QString& words);
    void hoveredConnectorChanged();

private:
    // Writes the switch to the settings, then tells the effect, on every
    // assignment.
    void writeThrough(bool& field, bool value, void (SettingsModel::*changed)(), void (AppSettings::*store)(bool),
                      std::function<void(bool)> SettingsEffects::*effect = nullptr);
    void leave(SettingsPage page);
    // A setting written past the model, read again.
    void followStore(const QString& key);
    QCoro::Task<void> clearHighlightLater(int token);

    QCoro::Task<void> runUpdateCheck();
    QCoro::Task<void> runLoadLinks();
    QCoro::Task<void> runForget();
    QCoro::Task<void> runReportProblem();
    QCoro::Task<void> runCopyDiagnostics();
    void setUpdate(UpdateCheck update);
    void setLinks(AppLinks links);

    void refreshVoiceRows();
    void refreshSpeedRows();
    QCoro::Task<void> startMicTest();
    void setMicTest(MicTest test);
    void refreshDeviceRows();

    void refreshLanguageRows();
    void setCustomWords(QStringList words);
    void setBuddyColorHex(const QString& hex);
    void refreshColourRows();
    QCoro::Task<void> runChooseAgentFolder();
    void setAgentFolder(std::optional<QString> folder);

    void refreshShortcutRows();
    // What the row says of how its shortcut reaches Velkin; empty for nothing.
    QString reachLine(ShortcutAction action) const;
    void showNotice(const QString& text, ShortcutAction action);
    QCoro::Task<void> expireNotice(int id);
    void setRecordingAction(std::optional<ShortcutAction> action);

    void refreshIntegrationRows();
    std::optional<Connector> catalogueConnector(const QString& slug) const;
    QCoro::Task<void> runPressIntegration(Connector connector);
    QCoro::Task<void> connectApp(QString slug);
    QCoro::Task<void> disconnectApp(QString slug);
    QCoro::Task<void> runAddAccount(Connector connector);
    QCoro::Task<void> runRenameAccount(Connector connector, IntegrationAccount account);
    QCoro::Task<void> runDisconnectAccount(Connector connector, IntegrationAccount account);
    QCoro::Task<void> settleDisconnect(QString slug, SettingsEffects::IntegrationFailure failure);
    QCoro::Task<void> connectAccount(QString slug, std::optional<QString> label, std::optional<QString> replacing);
    QCoro::Task<void> flashNotice(QString slug, QString line);
    QCoro::Task<void> runRefreshPage();
    std::optional<IntegrationAccount> account(const QString& slug, const QString& accountID) const;
    void setConnectingSlug(std::optional<QString> slug);
    void setIntegrationsSetUp(bool setUp);

    void refreshCustomRows();
    // What the custom connector card says about the connector it edits.
    void describeCustomCard();
    std::optional<CustomConnector> customConnector(const QString& id) const;
    QCoro::Task<void> runPressCustom(CustomConnector connector);
    QCoro::Task<void> runSubmitCustomCard();
    QCoro::Task<void> runRemoveEditedCustom();
    void closeCustomCard();

    QCoro::Task<void> openObsidianCard();
    QCoro::Task<void> runChooseObsidianFolder();
    QCoro::Task<void> runSaveObsidianCard();
    QCoro::Task<void> runStopUsingObsidianVault();

    Dependencies m_dependencies;
    SettingsEffects m_effects;
    std::function<void()> m_onBack;
    std::function<void()> m_onChange;

    SettingsPage m_page = SettingsPage::General;
    QString m_hoveredPage;
    std::optional<SettingID> m_highlightedSetting;
    std::optional<QDateTime> m_highlightedAt;
    std::optional<QRectF> m_highlightFrame;
    int m_highlightToken = 0;
    std::optional<QRectF> m_pageViewport;
    bool m_drawsStatically = false;
    bool m_reducesMotion = false;
    std::optional<Account> m_account;

    bool m_showsInDock = true;
    bool m_showsInScreenRecordings = true;
    bool m_quickPeekOnHover = true;
    UpdateCheck m_update;
    AppLinks m_links;
    bool m_linksLoaded = false;
    bool m_diagnosticsCopied = false;
    bool m_isAskingToForget = false;
    bool m_isForgetting = false;
    std::optional<QString> m_memoryFailure;

    double m_speechRate = 1.0;
    QString m_voiceID;
    std::optional<QString> m_samplingVoiceID;

    QList<InputDevice> m_inputDevices;
    std::optional<QString> m_microphoneDeviceUID;
    MicTest m_micTest = MicTest::Idle;
    int m_micTestRequest = 0;
    LevelEnvelope m_level = LevelEnvelope::resting();

    bool m_autoDetectLanguage = true;
    QString m_dictationLanguage;
    QString m_languageQuery;
    QStringList m_customWords;
    QString m_newWord;
    int m_wordShakes = 0;

    QString m_buddyColorHex;
    bool m_dockCursor = false;

    QMap<ShortcutAction, ShortcutBinding> m_bindings;
    std::optional<ShortcutAction> m_recordingAction;
    std::optional<ShortcutNotice> m_notice;
    ShortcutReach m_shortcutReach = ShortcutReach::AllKeys;
    QMap<ShortcutAction, QString> m_desktopTriggers;
    QMap<ShortcutAction, int> m_shortcutShakes;
    std::optional<ShortcutRecorder> m_recorder;
    int m_noticeCount = 0;
    std::optional<QDateTime> m_escapeCancelledAt;

    std::optional<QString> m_agentFolder;
    std::optional<QString> m_agentFolderProblem;
    bool m_agentAlwaysAllowComputerUse = false;
    bool m_agentSuggestTasks = true;
    bool m_agentSpeakOnStartFinish = true;
    bool m_agentShowUpdatesBesideCursor = true;
    bool m_showsLegacyAgents = false;

    QString m_integrationQuery;
    QString m_hoveredConnector;
    QMap<QString, IntegrationStatus> m_integrationStatuses;
    QMap<QString, QList<IntegrationAccount>> m_integrationAccounts;
    bool m_integrationsSetUp = true;
    // The last refresh of the server's state found no server.
    bool m_integrationsUnreachable = false;
    QMap<QString, QUrl> m_integrationLogos;
    std::optional<QString> m_connectingSlug;
    QSet<QString> m_abandonedSlugs;
    QSet<QString> m_unavailableSlugs;
    QMap<QString, QString> m_integrationNotices;
    QMap<QString, int> m_noticeCounts;
    std::optional<QDateTime> m_integrationsRefreshedAt;
    bool m_isRefreshingIntegrations = false;
    int m_integrationsRefreshes = 0;
    bool m_isChoosingObsidianFolder = false;

    QList<CustomConnector> m_customConnectors;
    QList<LocalToolkitEntry> m_localToolkits;
    std::optional<QString> m_obsidianPath;

    std::unique_ptr<SettingsRows> m_rows;
    std::unique_ptr<CustomCardPresenter> m_customCard;
    std::unique_ptr<ObsidianCardPresenter> m_obsidianCard;
};

} // namespace velkin
