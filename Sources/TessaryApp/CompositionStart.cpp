// The start-up sequence: windows, stores, services and their wiring, the
// consumers and timers, and last what the user sees first. Each step says
// in the log that it ran, so that the order can be followed.

#include "TessaryApp/Composition.h"

#include "Agents/AppActionGate.h"
#include "Agents/ComputerCallHandler.h"
#include "Agents/ComputerUseGate.h"
#include "Agents/MemoryKeeper.h"
#include "Agents/RoutineScheduler.h"
#include "Agents/WozzleRunner.h"
#include "Capture/ImageAttachmentLoader.h"
#include "Core/Account/SessionStore.h"
#include "Core/DailySuggestions/SuggestionStore.h"
#include "Core/HomeLayout/BuddyStyle.h"
#include "Core/Settings/AppSettings.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"
#include "Core/Wozzles/WozzleCopy.h"
#include "Home/Notch/NotchWindowManager.h"
#include "Home/NotchState.h"
#include "Onboarding/Intro/IntroFlow.h"
#include "Onboarding/Permissions/PermissionFlow.h"
#include "Overlay/OverlayController.h"
#include "Platform/WindowSharing.h"
#include "Providers/OpenRouterProvider.h"
#include "Session/InteractionCoordinator.h"
#include "SettingsPages/SettingsModel.h"
#include "TessaryApp/WebSheet.h"

#include <pwd.h>
#include <unistd.h>

namespace velkin {

namespace {

// An image pasted or dropped into the composer may not be larger.
constexpr qint64 attachmentFileLimit = 40 * 1024 * 1024;

void step(const QString& what)
{
    qCInfo(Log::session()).noquote() << QStringLiteral("Start-up: %1").arg(what);
}

} // namespace

// The first field of the account's comment ("gecos").
QString Composition::userFullName()
{
    const passwd* entry = ::getpwuid(::getuid());
    if (!entry || !entry->pw_gecos)
        return {};
    return QString::fromLocal8Bit(entry->pw_gecos).section(u',', 0, 0).trimmed();
}

void Composition::start()
{
    overlay().install();
    m_windowSharing->install();
    step(QStringLiteral("overlay and window sharing"));

    AppSettings& settings = m_environment.settings;
    m_notch->setColorHex(settings.buddyColorHex());
    m_notch->setSpeechMuted(settings.speechMuted());
    m_notch->callbacks().onMuteChanged = [&settings](bool muted) { settings.setSpeechMuted(muted); };

    m_chatStore->loadFromArchive();
    m_chatStore->stopUnfinishedWork(WozzleCopy::stoppedAtQuit.toString());
    step(QStringLiteral("chats loaded"));

    m_routineStore->load();
    routineScheduler().launched();
    // Each agent's routines go with it in the list of agents a turn sends.
    m_chatStore->setRoutineNotes([scheduler = std::weak_ptr(m_routineScheduler)](const QUuid& chatID) {
        const auto routines = scheduler.lock();
        return routines ? routines->rosterNotes(chatID) : QStringList();
    });
    startRoutines();
    step(QStringLiteral("routines loaded and ticking"));

    m_notch->setStore(m_chatStore);
    settingsModel().setEffects(makeSettingsEffects());
    m_notch->setSettingsModel(m_settingsModel);
    routeSettingsToWindow();
    applyShortcuts(settingsModel().bindings());
    m_notch->services().attachmentLoader
        = std::make_shared<ImageAttachmentLoader>(ImageAttachmentLoader::systemClipboard(), attachmentFileLimit);
    m_notch->setFullName(userFullName());
    showAccount();
    applyStyle();
    step(QStringLiteral("notch model"));

    installNotchWindows();
    step(QStringLiteral("notch windows"));

    installWozzleDock();
    step(QStringLiteral("agent dock"));

    startHomeShortcut();
    startDesktopShortcuts();
    installStatusItem();
    step(QStringLiteral("home shortcut and status item"));

    makeAudio();
    m_accessibilityWatch = m_environment.permissions.watchAccessibility([root = QPointer(this)] {
        if (root)
            root->refreshAccessibility();
    });
    refreshAccessibility();
    makeCoordinator();
    m_notch->services().submitter = m_coordinator;
    // Home's agent chats send, retry and stop through the runner; their
    // pages show and change the agents' routines.
    wozzleRunner();
    m_notch->services().wozzleDispatcher = m_wozzleRunner;
    routineScheduler();
    m_notch->services().routines = m_routineScheduler;
    wireNotch();
    step(QStringLiteral("voice-turn coordinator"));

    makeDictation();
    makeWozzleAnnouncer();
    step(QStringLiteral("dictation, field listening and the agent announcer"));

    m_computerSessions.setOnClose([root = QPointer(this)](const ComputerSession& session) {
        if (!root)
            return;
        root->computerGate().release(session.messageID);
        if (root->m_computerCalls)
            root->m_computerCalls->cancelCalls(session);
        root->appActionGate().release(session.messageID);
    });
    computerGate();
    appActionGate();
    m_notch->services().computerGate = m_computerGate;
    m_notch->services().appActionGate = m_appActionGate;
    startComputerRelay();
    step(QStringLiteral("computer relay"));

    watchChats();
    step(QStringLiteral("chat watch"));

    startHotkeyConsumers();
    step(QStringLiteral("hotkey consumers"));

    memoryKeeper().start();
    step(QStringLiteral("memory"));

    startSuggestions();
    step(QStringLiteral("suggestions and the morning greeting"));

    watchFrontmostApps();
    watchInputDevices();
    startHotkeyWithRetry();
    step(QStringLiteral("front app, input devices and hotkey"));

    OpenRouterProvider({ transport(), settings.openRouterModelId() }).warmUp();
    step(QStringLiteral("model connection warmed"));

    decideFirstScreen();
}

void Composition::applyStyle()
{
    const AppSettings& settings = m_environment.settings;
    const BuddyStyle style = BuddyStyles::fromString(settings.buddyStyle()).value_or(BuddyStyle::DreamyCloud);
    m_notch->setBuddyStyle(style);
    m_chatStore->setDefaultCharacter(BuddyStyles::wozzleCharacter(style));
    m_notch->setFinishedHomeTour(settings.hasCompletedTour());
}

// A fresh user sees the intro. After it, a stored session is checked with
// the server, and a start without one signs in. The stored session is read
// first, while the windows already run: a keyring that is slow to answer
// holds up nothing else. One that does not answer in time is asked again
// for as long as the account the user signed in with is stored: its token is
// in the keyring, and the sign-in card would sign the user out. Without a
// stored account, no answer reads as no session.
void Composition::decideFirstScreen()
{
    auto deciding = [root = QPointer(this)]() -> QCoro::Task<void> {
        auto loading = root->m_environment.sessionStore.load();
        bool answered = co_await loading;
        if (!root || root->intro().startIfNeeded())
            co_return;
        while (!answered && root->m_environment.settings.accountEmail()) {
            step(QStringLiteral("asking the keyring again for the stored session"));
            auto again = root->m_environment.sessionStore.load();
            answered = co_await again;
            if (!root)
                co_return;
        }
        if (root->isSignedIn()) {
            root->loadUserNotes();
            root->pullMemory();
            step(QStringLiteral("checking the session"));
            root->continueAfterSessionCheck();
        } else {
            step(QStringLiteral("signing in"));
            root->startSignInOnly();
        }
    };
    detach(std::move(deciding), this, Log::session());
}

// The sign-in card, unless the intro's card already owns the screen; an
// open home folds away first. Its sign-in ends in signedInAgain().
void Composition::startSignInOnly()
{
    if (intro().isRunning())
        return;
    if (m_notch->isExpanded())
        notchWindows().collapse();
    intro().startSignInOnly();
}

void Composition::openLink(const QString& link)
{
    // A connect page of the server's integrations ends the same way.
    if (!signInSheet().deliver(link) && !(m_integrationSheet && m_integrationSheet->deliver(link)))
        qCInfo(Log::session()).noquote() << QStringLiteral("A link arrived while no sign-in waited for it: %1")
                                                .arg(Log::publicUrl(QUrl(link)));
}

void Composition::willTerminate()
{
    // Its last act before the windows go: the screens stay dimmed across a
    // relaunch that the set-up's screen step asked for.
    if (m_permissions)
        m_permissions->holdScrimForQuit();
    stopAndSave();
    qCInfo(Log::session()).noquote()
        << QStringLiteral("Quit: agent runs stopped, relay stopped, chats and suggestions saved");
}

void Composition::displayLost()
{
    stopAndSave();
    qCInfo(Log::session()).noquote()
        << QStringLiteral("Display lost: agent runs stopped, relay stopped, chats and suggestions saved");
}

void Composition::stopAndSave()
{
    wozzleRunner().quit();
    stopComputerRelay();
    m_chatStore->saveNow();
    m_suggestionStore->saveNow();
}

} // namespace velkin
