// The user's memory for turns and agents, the interview's notes, which app
// a turn is about, and the news badge that follows the chats.

#include "TessaryApp/Composition.h"

#include "Agents/MemoryKeeper.h"
#include "Agents/MemoryMirror.h"
#include "Computer/FrontDocumentReader.h"
#include "Computer/FrontPageReader.h"
#include "Computer/SystemComputer.h"
#include "Core/Account/SessionStore.h"
#include "Core/Presence/WozzleNews.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Support/Detach.h"
#include "Core/Support/ErrorText.h"
#include "Core/Support/Log.h"
#include "Core/Wozzles/WozzleInstructions.h"
#include "Desktop/ActiveWindowWatch.h"
#include "Desktop/X11Unavailable.h"
#include "Home/NotchState.h"
#include "Providers/MemoryClient.h"
#include "Providers/ProfileClient.h"
#include "TessaryApp/FrontmostAppWatch.h"
#include "TessaryApp/StoreChats.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

namespace velkin {

MemoryMirror& Composition::memoryMirror()
{
    if (!m_memoryMirror) {
        m_memoryClient = std::make_unique<MemoryClient>(transport());
        m_memoryMirror = std::make_unique<MemoryMirror>(MemoryMirror::Dependencies { *m_memoryClient, m_clock },
            m_environment.dataFolder + QStringLiteral("/memory"),
            m_environment.dataFolder + QStringLiteral("/memory-state.json"));
        watchSaves(m_memoryMirror->saves());
    }
    return *m_memoryMirror;
}

MemoryKeeper& Composition::memoryKeeper()
{
    if (!m_memoryKeeper) {
        m_memoryKeeper = std::make_unique<MemoryKeeper>(MemoryKeeper::Dependencies {
            *m_storeChats, memoryMirror(),
            [&store = m_environment.sessionStore] { return store.token().has_value(); }, m_clock, m_sleeper });
    }
    return *m_memoryKeeper;
}

// The files as they are now; a refresh runs beside the turn, which never
// waits for the server.
std::optional<MemoryFiles> Composition::memoryForTurn()
{
    if (!isSignedIn())
        return std::nullopt;
    MemoryMirror& mirror = memoryMirror();
    detach([&mirror] { return mirror.refreshIfNeeded(); }, &mirror, Log::session());
    return mirror.current();
}

void Composition::pullMemory()
{
    if (!isSignedIn())
        return;
    MemoryMirror& mirror = memoryMirror();
    detach([&mirror] { return mirror.pull(); }, &mirror, Log::session());
}

void Composition::remember(QList<RememberedLine> lines)
{
    MemoryMirror& mirror = memoryMirror();
    // Guarded, not referenced: the keeper may be gone when the mirror is done.
    auto recording = [mirror = QPointer(&mirror), keeper = QPointer(&memoryKeeper()), lines]() -> QCoro::Task<void> {
        if (!mirror)
            co_return;
        auto remembering = mirror->remember(lines);
        co_await remembering;
        if (keeper)
            keeper->rememberedTurnEnded();
    };
    detach(std::move(recording), &mirror, Log::session());
}

// Agents get the memory as it is now; the user's edits of the files go to
// the server beside the run.
QString Composition::wozzleMemory()
{
    if (!isSignedIn())
        return {};
    MemoryMirror& mirror = memoryMirror();
    detach([&mirror] { return mirror.pushIfEdited(); }, &mirror, Log::session());
    return WozzleInstructions::sharedMemory(mirror.current(), m_userNotes);
}

// Notes the interview stored meanwhile are newer than the server's. Without
// a session there is nothing to fetch: asking would only earn a refusal.
void Composition::loadUserNotes()
{
    if (!isSignedIn())
        return;
    auto loading = [root = QPointer(this), client = ProfileClient(transport())]() -> QCoro::Task<void> {
        try {
            auto fetching = client.fetchNotes();
            QStringList notes = co_await fetching;
            if (root && root->m_userNotes.isEmpty())
                root->m_userNotes = std::move(notes);
        } catch (const std::exception&) {
            qCWarning(Log::session()).noquote() << QStringLiteral("Fetching the interview's notes failed: %1")
                                                       .arg(errorText(std::current_exception()));
        }
    };
    detach(std::move(loading), this, Log::session());
}

// The badge follows the chats, once for every batch of changes.
void Composition::watchChats()
{
    refreshNews();
    connect(m_chatStore.get(), &ChatStore::chatsChanged, this, [this] {
        if (std::exchange(m_isNewsPending, true))
            return;
        QTimer::singleShot(0, this, [this] {
            m_isNewsPending = false;
            refreshNews();
        });
    });
}

void Composition::refreshNews()
{
    m_notch->setNews(WozzleNews::count(m_chatStore->chats()));
}

void Composition::watchFrontmostApps()
{
    const QPointer root(this);
    m_frontmostApps = std::make_unique<FrontmostAppWatch>(
        FrontmostAppWatch::Dependencies {
            [root]() -> std::optional<qint32> {
                return root ? root->computer().workspace().frontmostPID() : std::nullopt;
            },
            [root]() -> QCoro::Task<QList<ComputerApp>> {
                if (!root)
                    co_return {};
                auto listing = root->computer().tree().runningApps();
                co_return co_await listing;
            },
            qint32(QCoreApplication::applicationPid()) },
        FrontmostAppWatch::Config {});
    try {
        // A child of the watch, which it serves.
        auto* windows = new ActiveWindowWatch(m_frontmostApps.get());
        FrontmostAppWatch* watch = m_frontmostApps.get();
        watch->setAnnouncesActiveWindow(windows->isAnnounced());
        connect(windows, &ActiveWindowWatch::activeWindowChanged, watch, &FrontmostAppWatch::activeWindowChanged);
        connect(windows, &ActiveWindowWatch::isAnnouncedChanged, watch,
            [watch, windows] { watch->setAnnouncesActiveWindow(windows->isAnnounced()); });
    } catch (const X11Unavailable&) {
        // Without an X server there is no front window to read either.
    }
    m_frontmostApps->start();
}

// While the user types into this application, a turn acts in the app that
// was in front before.
std::optional<ActTarget> Composition::currentActTarget() const
{
    return m_frontmostApps ? m_frontmostApps->currentTarget() : std::nullopt;
}

// A browser in front also tells which page it shows.
QCoro::Task<std::optional<AppContext>> Composition::currentAppContext()
{
    const std::optional<ActTarget> target = currentActTarget();
    if (!target)
        co_return std::nullopt;
    AppContext context { target->name, target->bundleID, std::nullopt, std::nullopt };
    const std::optional<ComputerApp> front = m_frontmostApps->frontmost();
    if (front && front->bundleID == target->bundleID && m_appGuides.isBrowser(target->name, target->bundleID)) {
        QPointer guard(this);
        FrontPageReader reader(computer().tree(), m_clock);
        auto reading = reader.frontPage(front->pid);
        const FrontPageReader::Page page = co_await reading;
        if (!guard)
            co_return std::nullopt;
        context.pageURL = page.url;
        context.windowTitle = page.title;
    }
    co_return context;
}

// The document of the app the turn is about: of its copy in front when
// several run.
QCoro::Task<std::optional<FrontDocument>> Composition::readFrontDocument(std::optional<ActTarget> target)
{
    if (!target || !target->bundleID)
        co_return std::nullopt;
    QPointer guard(this);
    auto listing = computer().tree().runningApps();
    QList<ComputerApp> apps = co_await listing;
    if (!guard)
        co_return std::nullopt;
    apps.removeIf([&target](const ComputerApp& app) { return app.bundleID != target->bundleID; });
    if (apps.isEmpty())
        co_return std::nullopt;
    const auto front = std::find_if(apps.begin(), apps.end(), [](const ComputerApp& app) { return app.isFrontmost; });
    const qint32 pid = front != apps.end() ? front->pid : apps.first().pid;
    FrontDocumentReader reader(computer().tree(), m_clock);
    auto reading = reader.read(pid);
    co_return co_await reading;
}

} // namespace velkin
