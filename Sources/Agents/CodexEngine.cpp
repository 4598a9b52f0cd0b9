/*
 * Turns a run request into a started CodexRun. start() checks the sign-in token first, gets the
 * environment and arguments from CodexCommandLine, readies a QProcess without starting it and
 * hands it to CodexRun, whose launch() starts it and writes the prompt. The caller gets the run
 * only once the program has started; otherwise a WozzleEngineError leaves the coroutine.
 */
#include "Agents/CodexEngine.h"

#include "Core/Contracts/WozzleEngineError.h"
#include "Core/Wozzles/CodexCommandLine.h"

#include <QProcessEnvironment>

#include <unistd.h>

namespace velkin {

CodexEngine::CodexEngine(Dependencies dependencies, CodexRun::Config config)
    : m_dependencies(std::move(dependencies))
    , m_config(config)
{
}

QMap<QString, QString> CodexEngine::systemEnvironment()
{
    QMap<QString, QString> environment;
    const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    for (const QString& name : system.keys())
        environment.insert(name, system.value(name));
    return environment;
}

QCoro::Task<std::shared_ptr<WozzleRunning>> CodexEngine::start(WozzleRunRequest request)
{
    const auto token = m_dependencies.token();
    if (!token)
        throw WozzleEngineError(WozzleEngineError::LaunchFailed { QStringLiteral("signed out") });

    // Both halves are needed: a request with a token but no socket, or the other way round, runs
    // without computer use.
    std::optional<CodexCommandLine::Computer> computer;
    if (request.computerToken && m_dependencies.computerSocket)
        computer = CodexCommandLine::Computer { *m_dependencies.computerSocket, *request.computerToken };
    const auto variables = CodexCommandLine::environment(m_dependencies.home, m_dependencies.toolDirectories, *token,
        request.taskID, computer, m_dependencies.baseEnvironment());
    // Set on the process as a whole, this replaces the inherited environment, so the program sees
    // only the variables in the map.
    QProcessEnvironment environment;
    for (auto variable = variables.constBegin(); variable != variables.constEnd(); ++variable)
        environment.insert(variable.key(), variable.value());

    auto process = std::make_unique<QProcess>();
    process->setProgram(m_dependencies.program);
    process->setArguments(CodexCommandLine::arguments(request));
    process->setProcessEnvironment(environment);
    process->setWorkingDirectory(request.folder);
    // Its own group, so that a stop reaches the whole tree the program makes.
    process->setChildProcessModifier([] { ::setpgid(0, 0); });

    // The prompt goes in through QProcess, which writes without a SIGPIPE: a
    // program that closed its input early makes a write error, not a signal.
    auto run = CodexRun::make(std::move(process), m_config);
    auto launching = run->launch(request.prompt.toUtf8());
    // The run still owns the process after a failed start, so its error text can be read here.
    if (!co_await launching)
        throw WozzleEngineError(WozzleEngineError::LaunchFailed { run->errorString() });
    co_return run;
}

} // namespace velkin
