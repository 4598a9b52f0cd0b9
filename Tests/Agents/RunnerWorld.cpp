/*
 * Assembles a runner from fakes and a real chat store, so a test can drive runs and then read what
 * they left behind. The runner reads the sign-in flag, the memory and the prepare hook through
 * callbacks, so a test may change them between runs. Events and routine ends collect in lists, and
 * the helpers read run records, texts and folders back from the store.
 */
#include "RunnerWorld.h"

#include "TestSupport/RunAsync.h"

namespace velkin {

RunnerWorld::RunnerWorld(WozzleEngine* engine)
{
    ensureCoreApplication();
    store = std::make_unique<ChatStore>(
        ChatStore::Dependencies { std::make_shared<FileChatArchive>(data.path()), clock, clock },
        ChatStore::Config { std::chrono::milliseconds(0) });
    // The base path is copied into the folders callback, which therefore doesn't depend on this
    // local.
    const QString base = WozzleFolders::defaultBase(data.path());
    runner = std::make_unique<WozzleRunner>(WozzleRunner::Dependencies {
        .store = *store,
        .server = server,
        .engine = engine ? engine : &fakeEngine,
        .folders = WozzleFolders([base] { return base; }),
        .isSignedIn = [this] { return signedIn; },
        .onEvent = [this](const WozzleEvent& event) { events.append(event); },
        .prepareEngine =
            [this] {
                // The hook is looked up at each start, so it can be set after construction, as
                // RunStack does.
                if (prepare)
                    prepare();
            },
        .computerSessions = &sessions,
        .memory = [this] { return memory; },
        .appsReady = []() -> QCoro::Task<void> { co_return; },
        .runningApps = []() -> QCoro::Task<QList<ComputerApp>> { co_return QList<ComputerApp>(); },
        .appNames = names,
        .sleeper = clock,
    });
    runner->setOnRoutineEnded([this](const QString& taskID, RoutineRunEnd end) { routineEnds.append({ taskID, end }); });
}

RunnerWorld::~RunnerWorld()
{
    // The runner holds a reference to the store, so it must be gone before the store is.
    runner.reset();
    store.reset();
}

QUuid RunnerWorld::makeAgent(const QString& name)
{
    WozzleIdentity identity { .look = WozzleLook(0, WozzleHairStyle::Bob, 0, WozzleCharacter::PuffPal) };
    identity.name = name;
    identity.job = QStringLiteral("Helps with ") + name;
    const auto chatID = runner->makeStarter(identity);
    // A null id stands for an agent that couldn't be made.
    return chatID.value_or(QUuid());
}

QList<WozzleWork> RunnerWorld::works(const QUuid& chatID) const
{
    // Messages without a run record are skipped and an unknown chat gives an empty list, so the
    // records keep message order.
    QList<WozzleWork> records;
    if (const auto chat = store->chat(chatID)) {
        for (const ConversationMessage& message : chat->messages) {
            if (message.work)
                records.append(*message.work);
        }
    }
    return records;
}

std::optional<WozzleWork> RunnerWorld::latestWork(const QUuid& chatID) const
{
    const QList<WozzleWork> records = works(chatID);
    if (records.isEmpty())
        return std::nullopt;
    return records.last();
}

QString RunnerWorld::lastText(const QUuid& chatID) const
{
    const auto chat = store->chat(chatID);
    // An unknown chat and one without messages both give an empty string.
    return chat && !chat->messages.isEmpty() ? chat->messages.last().text : QString();
}

QString RunnerWorld::agentFolder(const QUuid& chatID) const
{
    const auto chat = store->chat(chatID);
    return chat && chat->wozzle ? chat->wozzle->folderPath : QString();
}

} // namespace velkin
