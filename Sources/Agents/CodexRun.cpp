/*
 * Runs one agent program and carries its output and exit from QProcess signals to waiting
 * coroutines. readOutput() feeds standard output to the event reader and queues the events in the
 * shared Output, from which events() takes them one at a time; finished() drains both pipes, sets
 * the status and resumes those waiting. launch() has to succeed before an exit can be reported.
 * stop() escalates in stages and kill() goes straight to the last one; both fix the process group
 * once, through prepareSignals().
 */
#include "Agents/CodexRun.h"

#include "Core/Support/Log.h"
#include "Core/Support/OneShot.h"

#include <QCoreApplication>
#include <QTimer>

#include <csignal>

#include <unistd.h>

namespace velkin {

// Suspends the reader until an event is queued or the output has ended. Output has room for one
// handle, so a second reader waiting at the same time would replace the first.
class CodexRun::OutputAwaiter {
public:
    explicit OutputAwaiter(std::shared_ptr<Output> output) : m_output(std::move(output)) { }
    // The reader's frame may be destroyed while it waits: forget it then.
    ~OutputAwaiter()
    {
        if (m_output->reader == m_waiter)
            m_output->reader = {};
    }
    bool await_ready() const noexcept { return !m_output->pending.isEmpty() || m_output->ended; }
    void await_suspend(std::coroutine_handle<> waiter) noexcept
    {
        m_waiter = waiter;
        m_output->reader = waiter;
    }
    void await_resume() noexcept { m_waiter = {}; }

private:
    std::shared_ptr<Output> m_output;
    std::coroutine_handle<> m_waiter;
};

// Waits for the exit status. Several can wait at once; each takes its handle back out of the list
// if its frame is destroyed while waiting, and holds the run so that the list still exists then.
class CodexRun::ExitAwaiter {
public:
    explicit ExitAwaiter(std::shared_ptr<CodexRun> run) : m_run(std::move(run)) { }
    ~ExitAwaiter()
    {
        if (m_waiter)
            m_run->m_exitWaiters.removeOne(m_waiter);
    }
    bool await_ready() const noexcept { return m_run->m_status.has_value(); }
    void await_suspend(std::coroutine_handle<> waiter)
    {
        m_waiter = waiter;
        m_run->m_exitWaiters.append(waiter);
    }
    qint32 await_resume() noexcept
    {
        m_waiter = {};
        return *m_run->m_status;
    }

private:
    std::shared_ptr<CodexRun> m_run;
    std::coroutine_handle<> m_waiter;
};

void CodexRun::Output::wake()
{
    // The handle is cleared before resuming, because the reader may wait again and store a new one
    // from inside resume().
    if (const auto waiting = std::exchange(reader, {}))
        waiting.resume();
}

std::shared_ptr<CodexRun> CodexRun::make(std::unique_ptr<QProcess> process, Config config)
{
    // Deleted on its own thread: whoever lets go last may be anywhere.
    return std::shared_ptr<CodexRun>(new CodexRun(std::move(process), config), [](CodexRun* run) { run->deleteLater(); });
}

CodexRun::CodexRun(std::unique_ptr<QProcess> process, Config config)
    : m_process(std::move(process))
    , m_config(config)
    , m_output(std::make_shared<Output>())
{
    m_process->setParent(nullptr);
    connect(m_process.get(), &QProcess::readyReadStandardOutput, this, &CodexRun::readOutput);
    connect(m_process.get(), &QProcess::readyReadStandardError, this, &CodexRun::readErrors);
    connect(m_process.get(), &QProcess::finished, this, &CodexRun::finished);
    connect(m_process.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::WriteError)
            qCWarning(Log::agents()).noquote() << "Codex didn't take its prompt:" << m_process->errorString();
    });
}

CodexRun::~CodexRun()
{
    // Nothing is left running behind a run that nobody holds any more.
    if (isRunning())
        kill();
    // QProcess's destructor, which runs after this body, may still kill the program and report its
    // end; no slot of a half-destroyed run may be called then.
    m_process->disconnect(this);
    m_output->ended = true;
}

QCoro::Task<bool> CodexRun::launch(QByteArray prompt)
{
    // Either signal may come inside start() itself.
    OneShot<bool> started;
    const auto onStarted = connect(m_process.get(), &QProcess::started, this, [started]() mutable {
        started.resolve(true);
    });
    const auto onError = connect(m_process.get(), &QProcess::errorOccurred, this,
        [started](QProcess::ProcessError error) mutable {
            if (error == QProcess::FailedToStart)
                started.resolve(false);
        });
    // Keeps the run alive across the wait, even if the caller lets go of it.
    const auto self = shared_from_this();
    m_process->start();
    const bool running = co_await started;
    disconnect(onStarted);
    disconnect(onError);
    if (!running)
        co_return false;
    m_process->write(prompt);
    // QProcess closes the channel only after the queued prompt has gone out; the program then sees
    // the end of its input.
    m_process->closeWriteChannel();
    co_return true;
}

QString CodexRun::errorString() const
{
    return m_process->errorString();
}

bool CodexRun::isRunning() const
{
    return m_process->state() != QProcess::NotRunning;
}

void CodexRun::readOutput()
{
    const QByteArray chunk = m_process->readAllStandardOutput();
    const QList<CodexEvent> events = m_reader.feed(chunk);
    // The reader isn't woken for nothing: events() takes an empty queue after a wait as the end
    // and would finish early.
    if (events.isEmpty())
        return;
    m_output->pending.append(events);
    m_output->wake();
}

void CodexRun::readErrors()
{
    m_errorTail.append(m_process->readAllStandardError());
    // With 8000 bytes kept and 1000 new ones, the last 8192 of the 9000 stay.
    if (m_errorTail.size() > errorTailBytes)
        m_errorTail = m_errorTail.right(errorTailBytes);
}

void CodexRun::finished(int exitCode, QProcess::ExitStatus status)
{
    // Output may still be buffered at exit, so both pipes are drained before the event reader is
    // told that no more will come.
    readOutput();
    readErrors();
    m_output->pending.append(m_reader.finish());
    m_output->ended = true;
    // A program ended by a signal reports as a shell would.
    m_status = status == QProcess::NormalExit ? exitCode : 128 + exitCode;
    // A program ended by SIGKILL, signal 9, has status 137 here and so is logged.
    if (*m_status != 0) {
        qCWarning(Log::agents()).noquote() << "Codex exited" << *m_status << Log::privateText(
            QString::fromUtf8(m_errorTail));
    }
    // During a stop, whatever outlived the program gets SIGTERM now instead of waiting for the
    // terminate stage.
    if (m_stopping)
        signalTree(SIGTERM);
    // A waiter may let go of the run: keep it until the waiters are resumed.
    const auto self = shared_from_this();
    for (const auto waiter : std::exchange(m_exitWaiters, {}))
        waiter.resume();
    m_output->wake();
}

QCoro::AsyncGenerator<CodexEvent> CodexRun::events()
{
    const auto output = m_output;
    for (;;) {
        OutputAwaiter more(output);
        co_await more;
        if (output->pending.isEmpty())
            co_return;
        co_yield output->pending.takeFirst();
    }
}

QCoro::Task<qint32> CodexRun::exitStatus()
{
    ExitAwaiter exit(shared_from_this());
    const qint32 status = co_await exit;
    co_return status;
}

// The program's id when it leads its own group, else nothing. A group shared with this process is
// ruled out, since a signal to it would hit this process too.
std::optional<qint32> CodexRun::ownGroup() const
{
    if (!isRunning())
        return std::nullopt;
    const qint32 pid = qint32(m_process->processId());
    if (pid < 2 || ::getpgid(pid) != pid || pid == ::getpgrp())
        return std::nullopt;
    return pid;
}

void CodexRun::prepareSignals()
{
    if (std::exchange(m_signalsPrepared, true))
        return;
    // Called for its side effect: it fills m_snapshot while the program still runs. Once it has
    // exited, its children get another parent and can't be found from it.
    members();
    m_group = ownGroup();
}

// Adds to the snapshot and never drops from it, so a process that has since left the tree stays
// listed.
QList<ProcessTree::Member> CodexRun::members()
{
    if (isRunning()) {
        for (const ProcessTree::Member& member : ProcessTree::descendants(qint32(m_process->processId()))) {
            if (!m_snapshot.contains(member))
                m_snapshot.append(member);
        }
    }
    return m_snapshot;
}

void CodexRun::signalTree(int signalNumber)
{
    ProcessTree::signal(members(), signalNumber);
    // A negative id addresses a group. The lower bound matters because an id of -1 would address
    // every process this user may signal.
    if (m_group && *m_group > 1 && *m_group != ::getpgrp())
        ::kill(-*m_group, signalNumber);
}

// With the default config SIGINT goes to the program at once, SIGTERM to the tree after 3 seconds
// and SIGKILL after 6. Both delays count from this call, and a second call does nothing.
void CodexRun::stop()
{
    if (!isRunning() || m_stopping)
        return;
    m_stopping = true;
    prepareSignals();
    ::kill(qint32(m_process->processId()), SIGINT);
    // The stages run to their end even when the caller lets go of the run.
    auto self = shared_from_this();
    QTimer::singleShot(m_config.terminateAfter, QCoreApplication::instance(), [self] {
        if (self->isRunning())
            self->m_process->terminate();
        self->signalTree(SIGTERM);
    });
    // Fires even when the program has already exited, for members of its tree that ignored
    // SIGTERM.
    QTimer::singleShot(m_config.killAfter, QCoreApplication::instance(), [self] {
        if (self->isRunning())
            ::kill(qint32(self->m_process->processId()), SIGKILL);
        self->signalTree(SIGKILL);
    });
}

void CodexRun::kill()
{
    // Without a process the id is 0, and a signal to 0 would reach this process's own group. The
    // destructor also comes through here, so this method can't use shared_from_this().
    if (!isRunning())
        return;
    prepareSignals();
    ::kill(qint32(m_process->processId()), SIGKILL);
    signalTree(SIGKILL);
}

} // namespace velkin
