#include "Connectors/StdioTransport.h"

#include "Connectors/MCPError.h"
#include "Core/Integrations/CustomConnectorDraft.h"
#include "Core/JSON/JSONText.h"
#include "Core/Support/Detach.h"
#include "Core/Support/ProcessTable.h"
#include "Core/Support/Text.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcessEnvironment>

#include <csignal>
#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

namespace velkin {

namespace {

// A name that is not a plain variable name (one holding "=" would set
// another variable) or a NUL (which cuts a value short) never reaches a
// command: the environment would not be the one the user gave.
bool isUsable(const QMap<QString, QString>& environment)
{
    for (auto entry = environment.cbegin(); entry != environment.cend(); ++entry) {
        if (!CustomConnectorDraft::isEnvironmentName(entry.key()) || entry.value().contains(QChar(u'\0')))
            return false;
    }
    return true;
}

// Whether any live process (zombies aside) still belongs to the group.
bool groupAlive(qint64 group)
{
    if (group <= 1)
        return false;
    for (const qint64 pid : ProcessTable::ids()) {
        const auto fields = ProcessTable::statFields(pid);
        if (fields && fields->size() >= 3 && ProcessTable::isLiveState(fields->at(0))
            && fields->at(2).toLongLong() == group)
            return true;
    }
    return false;
}

void signalGroup(qint64 group, int signal)
{
    if (group > 1)
        ::kill(pid_t(-group), signal);
}

MCPError notSent(const TailBuffer& tail)
{
    return MCPError(MCPError::NotSent { tail.lastLine() });
}

} // namespace

void StdioTransport::ProcessDeleter::operator()(QProcess* process) const
{
    // Never deleted inside one of its own signals, which may be on the stack.
    process->deleteLater();
}

StdioTransport::StdioTransport(QString commandLine, QMap<QString, QString> environment, QString shell,
                               Dependencies dependencies, Config config, QObject* parent)
    : QObject(parent)
    , m_commandLine(std::move(commandLine))
    , m_environment(std::move(environment))
    , m_shell(std::move(shell))
    , m_dependencies(dependencies)
    , m_config(config)
    , m_lines(config.lineLimit)
{
}

StdioTransport::~StdioTransport()
{
    ++m_generation;
    abandonLaunch();
    fail(std::make_exception_ptr(MCPError(MCPError::Stopped {})));
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->disconnect(this);
        signalGroup(m_group, SIGTERM);
    }
}

QString StdioTransport::shellLine(const QString& commandLine)
{
    const QString trimmed = Text::trimmedWhitespace(commandLine);
    const QString firstWord = trimmed.section(u' ', 0, 0, QString::SectionSkipEmpty);
    for (const char16_t special : { u';', u'&', u'|', u'\n' }) {
        if (commandLine.contains(QChar(special)))
            return commandLine;
    }
    if (firstWord.contains(u'=') || trimmed.startsWith(u'(') || trimmed.startsWith(u'{'))
        return commandLine;
    return QStringLiteral("exec ") + commandLine;
}

QByteArray StdioTransport::line(const JSONValue& message)
{
    return JSONText::write(message) + '\n';
}

QString StdioTransport::loginShell()
{
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_shell) {
        const QString shell = QString::fromLocal8Bit(entry->pw_shell);
        if (!shell.isEmpty() && QFileInfo(shell).isExecutable())
            return shell;
    }
    return QStringLiteral("/bin/sh");
}

QCoro::Task<void> StdioTransport::startIfNeeded()
{
    QPointer guard(this);
    if (!m_process && m_hasExited)
        throw notSent(m_tail);
    if (m_process && !m_launching) {
        if (m_process->state() == QProcess::Running)
            co_return;
        // It has ended; its end is about to be handled.
        throw notSent(m_tail);
    }

    if (!m_process && !isUsable(m_environment))
        throw MCPError(MCPError::Stopped { QStringLiteral("an environment variable's name or value can't be used") });
    if (!m_process) {
        const qint64 generation = ++m_generation;
        m_lines = InputLines(m_config.lineLimit);
        m_tail = TailBuffer(stderrLimit);
        m_group = 0;

        m_process.reset(new QProcess);
        QProcess* process = m_process.get();
        process->setProgram(m_shell);
        process->setArguments({ QStringLiteral("-lc"), shellLine(m_commandLine) });
        process->setWorkingDirectory(QDir::homePath());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (auto entry = m_environment.cbegin(); entry != m_environment.cend(); ++entry)
            environment.insert(entry.key(), entry.value());
        process->setProcessEnvironment(environment);
        // A group of its own, so that stopping it reaches what it started.
        process->setChildProcessModifier([] { ::setpgid(0, 0); });

        OneShot<bool> started;
        m_started = started;
        connect(process, &QProcess::started, this, [this, process, started]() mutable {
            const qint64 pid = process->processId();
            m_group = ::getpgid(pid_t(pid)) == pid ? pid : 0;
            started.resolve(true);
        });
        connect(process, &QProcess::errorOccurred, this, [process, started](QProcess::ProcessError error) mutable {
            if (error == QProcess::FailedToStart)
                started.fail(std::make_exception_ptr(MCPError(MCPError::Stopped { process->errorString() })));
        });
        connect(process, &QProcess::readyReadStandardOutput, this, [this, process, generation] {
            received(process->readAllStandardOutput(), generation);
        });
        connect(process, &QProcess::readyReadStandardError, this, [this, process] {
            m_tail.append(process->readAllStandardError());
        });
        connect(process, &QProcess::finished, this, [this, generation] {
            detach([guard = QPointer(this), generation]() -> QCoro::Task<void> {
                if (guard)
                    co_await guard->exited(generation);
            }, this);
        });
        m_launching = SharedTask<void>::start([started]() -> QCoro::Task<void> { co_await started; });
        process->start();
    }

    const SharedTask<void> launching = *m_launching;
    const qint64 generation = m_generation;
    std::exception_ptr failure;
    try {
        co_await launching;
    } catch (...) {
        failure = std::current_exception();
    }
    if (guard && generation == m_generation && m_launching) {
        m_launching.reset();
        m_started.reset();
        // A launch that failed leaves no child: the next message tries again.
        if (failure)
            m_process.reset();
    }
    if (failure)
        std::rethrow_exception(failure);
    if (!guard || generation != m_generation)
        throw MCPError(MCPError::Stopped {});
}

QCoro::Task<JSONValue> StdioTransport::request(JSONValue message, qint64 id, std::chrono::milliseconds timeout)
{
    QPointer guard(this);
    co_await startIfNeeded();
    if (!guard)
        throw MCPError(MCPError::Stopped {});
    const QByteArray bytes = line(message);

    Waiting waiting;
    const OneShot<JSONValue> reply = waiting.reply;
    if (auto previous = m_waiting.find(id); previous != m_waiting.end()) {
        // Ids are unique among outstanding requests; an old one would
        // otherwise wait for ever.
        previous->second.timer.cancel();
        previous->second.reply.fail(std::make_exception_ptr(MCPError(MCPError::BadResponse {})));
    }
    m_waiting.insert_or_assign(id, waiting);
    // A failed write shows as the time limit, the child's end or close().
    write(bytes);
    detach(expire(id, waiting.reply, waiting.timer, timeout), this);
    co_return co_await reply;
}

QCoro::Task<void> StdioTransport::expire(qint64 id, OneShot<JSONValue> reply, CancelToken timer, std::chrono::milliseconds timeout)
{
    QPointer guard(this);
    Sleeper& sleeper = m_dependencies.sleeper;
    co_await sleeper.sleep(timeout, timer);
    if (timer.isCancelled() || !guard)
        co_return;
    if (auto entry = m_waiting.find(id); entry != m_waiting.end() && entry->second.reply == reply)
        m_waiting.erase(entry);
    reply.fail(std::make_exception_ptr(MCPError(MCPError::TimedOut {})));
}

QCoro::Task<void> StdioTransport::notify(JSONValue message)
{
    QPointer guard(this);
    co_await startIfNeeded();
    if (!guard)
        co_return;
    try {
        write(line(message));
    } catch (const JSONError&) {
        // A notification that cannot be written is dropped.
    }
}

void StdioTransport::setProtocolVersion(QString)
{
    // A local command is told no protocol version.
}

// QProcess writes to the child's input without a SIGPIPE: a child that has
// closed it gives EPIPE, which QProcess reports as a write error and which
// shows here as the child's end or the request's time limit.
void StdioTransport::write(const QByteArray& bytes)
{
    if (m_process && m_process->state() == QProcess::Running)
        m_process->write(bytes);
}

void StdioTransport::received(const QByteArray& chunk, qint64 generation)
{
    if (generation != m_generation)
        return;
    QPointer guard(this);
    for (const std::optional<QByteArray>& line : m_lines.feed(chunk)) {
        // No message is this long: the line was skipped.
        if (!line)
            continue;
        JSONValue message;
        try {
            message = JSONText::read(*line);
        } catch (const JSONError&) {
            // Blank lines, log text and half messages are not ours.
            continue;
        }
        handle(message);
        // An answer may have closed or released the transport meanwhile.
        if (!guard || generation != m_generation)
            return;
    }
}

void StdioTransport::handle(const JSONValue& message)
{
    const JSONValue* method = message.member(u"method");
    if (method && method->string()) {
        const JSONValue* id = message.member(u"id");
        if (!id)
            return;
        JSONValue reply = *method->string() == u"ping"
            ? JSONValue::object({
                { QStringLiteral("jsonrpc"), QStringLiteral("2.0") },
                { QStringLiteral("id"), *id },
                { QStringLiteral("result"), JSONValue::Object() },
            })
            : JSONValue::object({
                { QStringLiteral("jsonrpc"), QStringLiteral("2.0") },
                { QStringLiteral("id"), *id },
                { QStringLiteral("error"), JSONValue::object({
                    { QStringLiteral("code"), -32601 },
                    { QStringLiteral("message"), QStringLiteral("Method not found") },
                }) },
            });
        try {
            write(line(reply));
        } catch (const JSONError&) {
        }
        return;
    }
    const JSONValue* idValue = message.member(u"id");
    const auto id = idValue ? idValue->toInt() : std::nullopt;
    if (!id)
        return;
    const auto entry = m_waiting.find(*id);
    if (entry == m_waiting.end())
        return;
    Waiting waiting = std::move(entry->second);
    m_waiting.erase(entry);
    waiting.timer.cancel();
    waiting.reply.resolve(message);
}

QCoro::Task<void> StdioTransport::exited(qint64 generation)
{
    if (generation != m_generation)
        co_return;
    QPointer guard(this);
    Sleeper& sleeper = m_dependencies.sleeper;
    co_await sleeper.sleep(exitGrace);
    if (!guard || generation != m_generation)
        co_return;
    // What the command started and left behind goes with it.
    if (groupAlive(m_group))
        signalGroup(m_group, SIGTERM);
    m_process.reset();
    abandonLaunch();
    m_hasExited = true;
    fail(std::make_exception_ptr(MCPError(MCPError::Stopped { m_tail.lastLine() })));
}

void StdioTransport::abandonLaunch()
{
    m_launching.reset();
    if (auto started = std::exchange(m_started, std::nullopt))
        started->fail(std::make_exception_ptr(MCPError(MCPError::Stopped {})));
}

void StdioTransport::fail(const std::exception_ptr& error)
{
    auto waiting = std::exchange(m_waiting, {});
    for (auto& [id, entry] : waiting) {
        entry.timer.cancel();
        entry.reply.fail(error);
    }
}

QCoro::Task<void> StdioTransport::close()
{
    if (!m_process)
        co_return;
    Process process = std::move(m_process);
    const qint64 group = std::exchange(m_group, 0);
    ++m_generation;
    abandonLaunch();
    process->disconnect(this);
    fail(std::make_exception_ptr(MCPError(MCPError::Stopped {})));
    process->closeWriteChannel();
    Sleeper& sleeper = m_dependencies.sleeper;
    co_await stop(*process, group, sleeper);
}

QCoro::Task<void> StdioTransport::stop(QProcess& process, qint64 group, Sleeper& sleeper)
{
    const auto alive = [&process, group] {
        return group > 1 ? groupAlive(group) : process.state() != QProcess::NotRunning;
    };
    const auto signal = [&process, group](int number) {
        if (group > 1)
            signalGroup(group, number);
        else if (process.state() != QProcess::NotRunning)
            ::kill(pid_t(process.processId()), number);
    };
    if (!alive())
        co_return;
    signal(SIGTERM);
    const int checks = int(killDelay / stopPollInterval);
    for (int check = 0; check < checks && alive(); ++check)
        co_await sleeper.sleep(stopPollInterval);
    if (alive())
        signal(SIGKILL);
    // Lets the child be reaped before its QProcess goes.
    for (int check = 0; check < checks && process.state() != QProcess::NotRunning; ++check)
        co_await sleeper.sleep(stopPollInterval);
}

} // namespace velkin
