#include "GateWorld.h"

#include "TestSupport/RunAsync.h"

namespace velkin {

GateWorld::GateWorld()
{
    ensureCoreApplication();
    store = std::make_unique<ChatStore>(ChatStore::Dependencies { nullptr, clock, clock });
    const auto onEvent = [this](const WozzleEvent& event) { events.append(event); };
    computerGate = std::make_unique<ComputerUseGate>(
        ComputerUseGate::Dependencies { *store, [this] { return alwaysAllow; }, onEvent });
    appGate = std::make_unique<AppActionGate>(AppActionGate::Dependencies { *store, onEvent });
    computerCalls = std::make_unique<ComputerCallHandler>(
        ComputerCallHandler::Dependencies { sessions, *computerGate, driver });
    appCalls = std::make_unique<AppCallHandler>(AppCallHandler::Dependencies { sessions, *appGate, server, names });
    sessions.setOnClose([this](const ComputerSession& session) {
        computerGate->release(session.messageID);
        computerCalls->cancelCalls(session);
        appGate->release(session.messageID);
    });
}

GateWorld::~GateWorld() = default;

GateWorld::Run GateWorld::startRun(const QString& name)
{
    WozzleIdentity identity { .look = WozzleLook(0, WozzleHairStyle::Bob, 0, WozzleCharacter::PuffPal) };
    identity.name = name;
    const QUuid chatID = store->createWozzle(WozzleProfile::fromIdentity(identity, QStringLiteral("/tmp/none")), false);
    const QUuid messageID = store->beginWork(chatID, QStringLiteral("task"), std::nullopt);
    store->updateWork(messageID, chatID, [](WozzleWork& work) {
        work.state = WozzleWork::State::Working;
        work.progress = { QStringLiteral("Reading") };
    });
    return { chatID, messageID, sessions.open(chatID, messageID) };
}

ComputerCall GateWorld::call(const Run& run, const QString& tool, JSONValue::Object arguments)
{
    return { run.token, tool, std::move(arguments) };
}

} // namespace velkin
