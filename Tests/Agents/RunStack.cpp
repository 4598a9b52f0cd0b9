/*
 * Builds the relay, home and engine first and then hands the engine to a runner world, whose store
 * the gate needs. An agent's call enters through the relay's socket and goes to the computer call
 * handler, which works with the gate and the fake driver. The gate's question comes back as an
 * event and is answered from the event loop. When a session closes, its gate hold is released and
 * its calls are cancelled.
 */
#include "RunStack.h"

#include "Core/Wozzles/WozzleInstructions.h"

#include <QTimer>

namespace velkin {

RunStack::RunStack(const QString& program, const QUrl& serverBaseURL)
{
    ComputerApp mail;
    mail.name = QStringLiteral("Mail");
    mail.windowTitles = { QStringLiteral("Inbox") };
    tools.driver.runningApps = { mail };

    const QString socket = data.path() + QStringLiteral("/computer.sock");
    // The callback looks up tools.computerCalls when a call arrives, since that handler is made
    // further down.
    relay = std::make_unique<ComputerRelay>(ComputerRelay::Dependencies { socket,
        [this](ComputerCall call) { return tools.computerCalls->handle(std::move(call)); }, tools.clock });
    relay->start();
    home = std::make_unique<CodexHome>(CodexHome::defaultDirectory(data.path()));
    engine = std::make_unique<CodexEngine>(CodexEngine::Dependencies {
        program, home->directory(), {}, socket, [] { return std::optional<QString>(QStringLiteral("agent-token")); } });
    world = std::make_unique<RunnerWorld>(engine.get());
    world->prepare = [this, serverBaseURL] { home->prepare(serverBaseURL, computerHelper(), false, WozzleInstructions::global(u"velkin-pdf"_qs), QString()); };

    // The tool side serves the runner's runs: its store and its token table.
    tools.computerGate = std::make_unique<ComputerUseGate>(ComputerUseGate::Dependencies { *world->store,
        [] { return false; },
        [this](const WozzleEvent& event) {
            // The zero timer lets the gate finish raising its event before the answer re-enters
            // it.
            QTimer::singleShot(0, [this, chatID = event.chatID()] { tools.computerGate->answer(chatID, true); });
        } });
    tools.computerCalls = std::make_unique<ComputerCallHandler>(
        ComputerCallHandler::Dependencies { world->sessions, *tools.computerGate, tools.driver });
    world->sessions.setOnClose([this](const ComputerSession& session) {
        tools.computerGate->release(session.messageID);
        tools.computerCalls->cancelCalls(session);
    });
}

RunStack::~RunStack()
{
    // The runner goes first, while the engine it points to still exists.
    world.reset();
    relay.reset();
}

QString RunStack::computerHelper()
{
    return QStringLiteral(VELKIN_COMPUTER_HELPER);
}

} // namespace velkin
