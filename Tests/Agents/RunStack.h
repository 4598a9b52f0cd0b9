#pragma once

#include "GateWorld.h"
#include "RunnerWorld.h"

#include "Agents/CodexEngine.h"
#include "Agents/CodexHome.h"
#include "Agents/ComputerRelay.h"

#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace velkin {

// The whole path of an agent's computer tool, as the application wires it:
// a runner whose engine starts `program` with its home prepared to name
// velkin-computer, the relay on a socket in a temporary data folder, and the
// computer call handler with a gate that the user answers yes at once, over a
// fake driver that lists Mail.
class RunStack {
public:
    RunStack(const QString& program, const QUrl& serverBaseURL);
    ~RunStack();

    static QString computerHelper();

    QTemporaryDir data;
    GateWorld tools;
    std::unique_ptr<ComputerRelay> relay;
    std::unique_ptr<CodexHome> home;
    std::unique_ptr<CodexEngine> engine;
    std::unique_ptr<RunnerWorld> world;
};

} // namespace velkin
