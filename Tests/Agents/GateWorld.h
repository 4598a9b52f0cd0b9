#pragma once

#include "Agents/AppActionGate.h"
#include "Agents/AppCallHandler.h"
#include "Agents/ComputerCallHandler.h"
#include "Agents/ComputerSessions.h"
#include "Agents/ComputerUseGate.h"
#include "Core/Stores/ChatStore.h"
#include "TestSupport/FakeAppActionServer.h"
#include "TestSupport/FakeAppNames.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/FakeComputerDriving.h"

#include <memory>

namespace velkin {

// The tool side of agent runs as the composition root wires it: a session
// table whose closing releases both gates and cancels the computer calls, the
// computer and app call handlers, over a chat store holding agent chats with
// working runs.
class GateWorld {
public:
    struct Run {
        QUuid chatID;
        QUuid messageID;
        QString token;
    };

    GateWorld();
    ~GateWorld();

    // A new agent chat with one run in state working and an open token.
    Run startRun(const QString& name = QStringLiteral("Ada"));
    WozzleWork work(const Run& run) const { return *store->work(run.messageID, run.chatID); }
    static ComputerCall call(const Run& run, const QString& tool, JSONValue::Object arguments = {});

    FakeClock clock;
    std::unique_ptr<ChatStore> store;
    bool alwaysAllow = false;
    QList<WozzleEvent> events;
    ComputerSessions sessions;
    FakeComputerDriving driver;
    FakeAppActionServer server;
    testing::FakeAppNames names { AppDirectory::shared() };
    std::unique_ptr<ComputerUseGate> computerGate;
    std::unique_ptr<AppActionGate> appGate;
    std::unique_ptr<ComputerCallHandler> computerCalls;
    std::unique_ptr<AppCallHandler> appCalls;
};

} // namespace velkin
