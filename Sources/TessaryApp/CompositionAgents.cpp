// The background-agent runtime: the runner with its engine and folders, and
// the user's answer on an agent's allow card.

#include "TessaryApp/Composition.h"

#include "Agents/AppActionGate.h"
#include "Agents/AppsReadiness.h"
#include "Agents/CodexEngine.h"
#include "Agents/CodexHome.h"
#include "Agents/CodexLocator.h"
#include "Agents/ComputerRelay.h"
#include "Agents/ComputerUseGate.h"
#include "Agents/RoutineScheduler.h"
#include "Agents/StarterPreparer.h"
#include "Agents/WozzleFolders.h"
#include "Agents/WozzleRunner.h"
#include "Audio/SystemQuietProbes.h"
#include "Computer/ComputerDriver.h"
#include "Computer/SystemComputer.h"
#include "Core/Account/SessionStore.h"
#include "Core/Settings/AgentFolder.h"
#include "Core/Settings/AppSettings.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Support/Log.h"
#include "Core/Wozzles/QuietDetector.h"
#include "Core/Wozzles/WozzleInstructions.h"
#include "Home/Dock/WozzleDockController.h"
#include "Home/NotchState.h"
#include "Overlay/OverlayController.h"
#include "PDF/PDFRequestServer.h"
#include "Providers/AgentClient.h"
#include "Session/InteractionCoordinator.h"
#include "Session/WozzleAnnouncer.h"

#include <QProcessEnvironment>

#include <algorithm>

namespace velkin {

namespace {

// Copies the environment into the plain map that the Codex lookup takes. It is a snapshot from the
// moment of the call, so a variable set later is not in it.
QMap<QString, QString> processEnvironment()
{
    QMap<QString, QString> environment;
    const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    for (const QString& name : system.keys())
        environment.insert(name, system.value(name));
    return environment;
}

} // namespace

// The agentFolder setting when the user chose one, else the default base in
// the data folder; read at every use, so a change needs no new runner.
QString Composition::wozzleFolderBase() const
{
    // A stored folder that cannot be used (a file, a link, gone) gives way to
    // the default, as the settings show.
    const std::optional<QString> chosen = m_environment.settings.agentFolder();
    // AgentFolder::problem gives a value when the folder cannot be used, so an empty answer is the
    // good case. The stored choice is left as it is: a folder that is missing now falls back to
    // the default, and is used again by the next call once it is back.
    if (chosen && !AgentFolder::problem(*chosen))
        return *chosen;
    return WozzleFolders::defaultBase(m_environment.dataFolder);
}

// Builds a runner even when parts are missing: without Codex its engine is null, and without the
// computer helper it gets no computer sessions. The engine and the client stay owned by the root.
// The runner holds the engine by a raw pointer, so the engine must outlive it. m_chatStore,
// m_appNames and, for makeWozzleAnnouncer, the dock and coordinator must exist before these makers
// run.
std::shared_ptr<WozzleRunner> Composition::makeWozzleRunner()
{
    const QString& helpers = m_environment.helpersFolder;
    const std::optional<QString>& executable = m_environment.executable;
    const QString home = CodexHome::defaultDirectory(m_environment.dataFolder);

    const std::optional<QString> codex = CodexLocator::locate(helpers, executable, processEnvironment());
    if (!codex)
        qCInfo(Log::agents()).noquote() << QStringLiteral("No bundled Codex; run scripts/install-deps");
    // This one result decides three things below: whether the engine gets a socket, whether the
    // runner gets m_computerSessions, and what CodexHome is told on each prepare. They have to
    // agree, so all three test the same value.
    const std::optional<QString> computerHelper = CodexLocator::computerHelper(helpers, executable);
    if (!computerHelper)
        qCInfo(Log::agents()).noquote() << QStringLiteral("No velkin-computer; Velkins run without computer use");

    const QStringList toolDirectories = CodexLocator::toolDirectories(helpers, executable);
    // Built once and handed out twice, to CodexHome through prepareEngine and to the runner as its
    // rules, so both work from the same text.
    const QString rules = WozzleInstructions::global(CodexLocator::pdfHelper(toolDirectories));

    SessionStore& sessionStore = m_environment.sessionStore;
    if (codex) {
        // The token is a function rather than a value, so the engine reads the session store when
        // it needs one, and a sign-in or sign-out after this point counts without a new engine.
        m_codexEngine = std::make_unique<CodexEngine>(CodexEngine::Dependencies {
            .program = *codex,
            .home = home,
            .toolDirectories = toolDirectories,
            .computerSocket = computerHelper ? std::optional(computerSocketPath()) : std::nullopt,
            .token = [&sessionStore] { return sessionStore.token(); },
        });
    }

    m_agentClient = std::make_unique<AgentClient>(transport());
    // The callbacks below can be called after the root is gone. Each one that uses it therefore
    // checks this pointer first and otherwise does nothing or gives a neutral answer, such as an
    // empty memory or an empty app list.
    const QPointer root(this);
    return std::make_shared<WozzleRunner>(WozzleRunner::Dependencies {
        .store = *m_chatStore,
        .server = *m_agentClient,
        .engine = m_codexEngine.get(),
        .folders = WozzleFolders([root, dataFolder = m_environment.dataFolder] {
            // The data folder is captured by value so that the default base can still be worked
            // out without the root.
            return root ? root->wozzleFolderBase() : WozzleFolders::defaultBase(dataFolder);
        }),
        .isSignedIn = [&sessionStore] { return sessionStore.token().has_value(); },
        .onEvent = [root](const WozzleEvent& event) {
            if (!root)
                return;
            // An ended run is reported to the scheduler first, and then goes on to the announcer
            // like every other event.
            if (std::holds_alternative<WozzleEvent::Ended>(event.value))
                root->routineScheduler().wozzleRunEnded();
            root->wozzleEvent(event);
        },
        .prepareEngine = [root, home, computerHelper, rules] {
            if (!root)
                return;
            // The relay is optional and is skipped when there is none. When there is one, it is
            // set running before the Codex home is written.
            if (root->m_computerRelay)
                root->m_computerRelay->ensureRunning();
            // The server address, the sign-in state and the memory are read anew on every call,
            // while the home folder, the helper and the rules stay as they were when the runner
            // was made.
            CodexHome(home).prepare(root->m_environment.settings.serverBaseURL(), computerHelper, root->isSignedIn(),
                rules, root->wozzleMemory());
        },
        .pdfRequests = m_pdfRequests.get(),
        .computerSessions = computerHelper ? &m_computerSessions : nullptr,
        .memory = [root] { return root ? root->wozzleMemory() : QString(); },
        .rules = rules,
        .appsReady = [root]() -> QCoro::Task<void> {
            if (!root)
                co_return;
            auto waiting = root->appsReadiness().waitUntilReady();
            co_await waiting;
        },
        .runningApps = [root]() -> QCoro::Task<QList<ComputerApp>> {
            if (!root)
                co_return {};
            auto listing = root->computer().driver().apps();
            QList<ComputerApp> apps = co_await listing;
            // The bundle paths are removed before the list leaves this function, so the runner
            // sees the running apps without where they are installed. The root is not touched
            // after the wait, so it needs no second check.
            for (ComputerApp& app : apps)
                app.bundlePath.reset();
            co_return apps;
        },
        .appNames = *m_appNames,
        .sleeper = m_runSleeper,
    });
}

// The companion tells of agents' news and flies new faces into the dock.
void Composition::makeWozzleAnnouncer()
{
    // Made before the announcer, which is given *m_quiet below; in the other order that would
    // dereference a null pointer.
    m_quiet = std::make_unique<QuietDetector>(SystemQuietProbes::make(pulse()));
    const QPointer root(this);
    AppSettings& settings = m_environment.settings;
    m_wozzleAnnouncer = std::make_unique<WozzleAnnouncer>(WozzleAnnouncer::Dependencies {
        .store = *m_chatStore,
        .speaker = *m_coordinator,
        .overlay = overlay(),
        .dock = m_wozzleDock.get(),
        .quiet = *m_quiet,
        .speaks = [&settings] { return settings.agentSpeakOnStartFinish(); },
        .showsBubble = [&settings] { return settings.agentShowUpdatesBesideCursor(); },
        .isOnboarding = [root] { return !root || root->isOnboarding(); },
        .isChatShown = [store = m_chatStore.get()](const QUuid& chatID) {
            return store->isHomeOpen() && store->page().isChat(chatID);
        },
        .clock = m_clock,
    });
    // The agent whose news is spoken talks in home and in the dock.
    m_wozzleAnnouncer->setOnSpeaking([root](std::optional<QUuid> chatID) {
        if (!root)
            return;
        root->m_notch->setSpeakingWozzleChatID(chatID);
        if (root->m_wozzleDock)
            root->m_wozzleDock->dock().setSpeakingChatID(chatID);
    });
}

// The starter agents' identities, asked of the server once the interview's
// notes exist; nothing is asked once starters were made.
StarterPreparer& Composition::starterPreparer()
{
    // Made on the first call and kept, so later callers share one preparer. The existing names and
    // the done setting are passed as functions and read when asked, not fixed here.
    if (m_starterPreparer)
        return *m_starterPreparer;
    const AppSettings& settings = m_environment.settings;
    m_starterPreparer = std::make_unique<StarterPreparer>(StarterPreparer::Dependencies {
        .server = std::make_shared<AgentClient>(transport()),
        .existingNames = [store = m_chatStore] {
            // Each chat's wozzle is read without a check, so this relies on wozzles() listing only
            // chats that have one.
            QStringList names;
            for (const Chat& chat : store->wozzles())
                names.append(chat.wozzle->name);
            return names;
        },
        .isDone = [&settings] { return settings.hasMadeStarterWozzles(); },
        .clock = m_clock,
        .sleeper = m_sleeper,
    });
    return *m_starterPreparer;
}

void Composition::wozzleEvent(const WozzleEvent& event)
{
    // Before makeWozzleAnnouncer has run there is no announcer, and the event is dropped rather
    // than kept for later.
    if (m_wozzleAnnouncer)
        m_wozzleAnnouncer->handle(event);
}

// An answer on an agent's card goes to the computer-use gate when one of
// the chat's runs asks for the computer, else to the app-action gate.
void Composition::answerWozzleCard(const QUuid& chatID, bool allow)
{
    const std::optional<Chat> chat = m_chatStore->chat(chatID);
    // One asking message is enough: with three messages of which only the second asks for the
    // computer, this is true. An unknown chat or one without messages gives false, and its answer
    // goes to the app-action gate.
    const bool asksForComputer = chat
        && std::any_of(chat->messages.begin(), chat->messages.end(), [](const ConversationMessage& message) {
               return message.work && message.work->isAskingForComputer();
           });
    // Exactly one gate gets each answer. If the chat waits for both, the computer request takes
    // this one, and the app action needs another.
    if (asksForComputer)
        computerGate().answer(chatID, allow);
    else
        appActionGate().answer(chatID, allow);
}

} // namespace velkin
