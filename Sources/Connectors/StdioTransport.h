#pragma once

#include "Connectors/MCPLimits.h"
#include "Connectors/MCPTransport.h"
#include "Core/Support/OneShot.h"
#include "Connectors/TailBuffer.h"
#include "Core/JSON/InputLines.h"
#include "Core/Support/CancelToken.h"
#include "Core/Support/SharedTask.h"
#include "Core/Support/Sleeper.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QProcess>
#include <QString>

#include <chrono>
#include <map>
#include <memory>

namespace velkin {

struct StdioTransportConfig {
    // Most bytes of one output line; a longer line is skipped.
    qsizetype lineLimit = MCPLimits::messageBytes;
};

// The MCP transport to a local command: runs the command line through the
// user's login shell, in a process group of its own, and speaks one JSON-RPC
// message per line on its standard input and output. Answers the server's
// "ping" itself and refuses its other requests. Started by the first
// message; once the command has ended by itself every later message fails
// with MCPError::NotSent, while after close() the next message starts a
// fresh command. Closing stops the whole process group, politely and then by
// force, so servers started through launchers such as npx go too.
class StdioTransport final : public QObject, public MCPTransport {
    Q_OBJECT
public:
    struct Dependencies {
        Sleeper& sleeper;
    };

    using Config = StdioTransportConfig;

    static constexpr qsizetype stderrLimit = 2048;
    // How long stop() waits after the polite signal: 20 checks 100 ms apart.
    static constexpr std::chrono::milliseconds killDelay { 2000 };
    static constexpr std::chrono::milliseconds stopPollInterval { 100 };
    // Lets output written just before the command ended still be delivered.
    static constexpr std::chrono::milliseconds exitGrace { 100 };

    // `environment` is added to the application's own, replacing variables
    // of the same name (with a name that is not a plain variable name or a
    // NUL in it, nothing starts: MCPError::Stopped); `shell` is the program
    // that runs the command line (the composition root passes loginShell()).
    StdioTransport(QString commandLine, QMap<QString, QString> environment, QString shell,
                   Dependencies dependencies, Config config = {}, QObject* parent = nullptr);
    // Releasing a transport with a running command asks its process group to
    // end, so that nothing is left running behind it.
    ~StdioTransport() override;

    QCoro::Task<JSONValue> request(JSONValue message, qint64 id, std::chrono::milliseconds timeout) override;
    QCoro::Task<void> notify(JSONValue message) override;
    void setProtocolVersion(QString version) override;
    QCoro::Task<void> close() override;

    // The text given to the shell: "exec " before a plain command, so that
    // the command replaces the shell; a line with shell syntax (";", "&",
    // "|", a line feed, a leading assignment, "(" or "{") unchanged.
    static QString shellLine(const QString& commandLine);

    // A message as one line of compact JSON with its line feed.
    static QByteArray line(const JSONValue& message);

    // The current user's login shell from the user database, or /bin/sh.
    static QString loginShell();

    // Stops a child started by this transport and every process of its
    // group: SIGTERM, up to killDelay for the group to end, then SIGKILL.
    // `group` is the process group the child leads (its process id).
    static QCoro::Task<void> stop(QProcess& process, qint64 group, Sleeper& sleeper);

private:
    struct Waiting {
        OneShot<JSONValue> reply;
        CancelToken timer;
    };
    struct ProcessDeleter {
        void operator()(QProcess* process) const;
    };
    using Process = std::unique_ptr<QProcess, ProcessDeleter>;

    QCoro::Task<void> startIfNeeded();
    // Ends a launch still waiting for its child, so nobody waits for ever.
    void abandonLaunch();
    void received(const QByteArray& chunk, qint64 generation);
    void handle(const JSONValue& message);
    void write(const QByteArray& bytes);
    QCoro::Task<void> exited(qint64 generation);
    QCoro::Task<void> expire(qint64 id, OneShot<JSONValue> reply, CancelToken timer, std::chrono::milliseconds timeout);
    void fail(const std::exception_ptr& error);

    QString m_commandLine;
    QMap<QString, QString> m_environment;
    QString m_shell;
    Dependencies m_dependencies;
    Config m_config;

    Process m_process;
    // The child's process group; 0 until it has started.
    qint64 m_group = 0;
    // The launch now running, shared by the messages that wait for it, and
    // its outcome, which close() and the destructor can settle early.
    std::optional<SharedTask<void>> m_launching;
    std::optional<OneShot<bool>> m_started;
    qint64 m_generation = 0;
    bool m_hasExited = false;
    InputLines m_lines;
    std::map<qint64, Waiting> m_waiting;
    TailBuffer m_tail { stderrLimit };
};

} // namespace velkin
