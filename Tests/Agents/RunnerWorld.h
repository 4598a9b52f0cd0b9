#pragma once

#include "Agents/ComputerSessions.h"
#include "Agents/WozzleRunner.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Stores/FileChatArchive.h"
#include "TestSupport/FakeAgentServer.h"
#include "TestSupport/FakeAppNames.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/FakeWozzleEngine.h"

#include <QTemporaryDir>

#include <memory>

namespace velkin {

// An agent runner over a chat store that keeps "chats.json" in a temporary
// data folder, a fake server that admits everything, and, unless a test
// passes a real one, a fake engine. Signed in, with no memory, on a virtual
// clock.
class RunnerWorld {
public:
    explicit RunnerWorld(WozzleEngine* engine = nullptr);
    ~RunnerWorld();

    // An agent chat with a folder under the base.
    QUuid makeAgent(const QString& name);
    // The newest run record of the chat.
    std::optional<WozzleWork> latestWork(const QUuid& chatID) const;
    QList<WozzleWork> works(const QUuid& chatID) const;
    // The newest message's text.
    QString lastText(const QUuid& chatID) const;
    QString agentFolder(const QUuid& chatID) const;

    FakeClock clock;
    QTemporaryDir data;
    std::unique_ptr<ChatStore> store;
    FakeAgentServer server;
    FakeWozzleEngine fakeEngine;
    ComputerSessions sessions;
    testing::FakeAppNames names { AppDirectory::shared() };
    bool signedIn = true;
    // Run before every start of the agent program.
    std::function<void()> prepare;
    QString memory;
    QList<WozzleEvent> events;
    QList<std::pair<QString, RoutineRunEnd>> routineEnds;
    std::unique_ptr<WozzleRunner> runner;
};

} // namespace velkin
