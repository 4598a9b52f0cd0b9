#pragma once

#include "Core/JSON/InputLines.h"
#include "Core/Support/Sleeper.h"
#include "Core/ToolServer/ComputerMCPServer.h"
#include "TessaryComputer/StandardOutput.h"

#include <QObject>
#include <QSocketNotifier>

#include <chrono>
#include <functional>

namespace velkin {

// Reads MCP lines from standard input and hands each to the server in a task
// of its own, so that a slow tool call never holds up the lines after it;
// replies are written as their calls finish. At the end of input, or when
// reading fails, it waits a moment for replies about to be written and then
// says it is done.
class ReadLoop : public QObject {
    Q_OBJECT

public:
    struct Dependencies {
        const ComputerMCPServer& server;
        StandardOutput& output;
        Sleeper& sleeper;
        int inputDescriptor;
        // Where a reading failure is reported.
        int errorDescriptor;
        // Called once, after the grace period at the end of input.
        std::function<void()> onFinished;
    };

    struct Config {
        // The longest input line; a longer one is answered as a parse error.
        qsizetype lineLimit;
        // How long replies still in flight may take after the end of input.
        std::chrono::milliseconds grace { 200 };
    };

    ReadLoop(Dependencies dependencies, Config config);

private:
    void readAvailable();
    void handle(const std::optional<QByteArray>& line);
    void end();
    QCoro::Task<void> finishAfterGrace();

    Dependencies m_dependencies;
    Config m_config;
    InputLines m_lines;
    QSocketNotifier m_notifier;
};

} // namespace velkin
