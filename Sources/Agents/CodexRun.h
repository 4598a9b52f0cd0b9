#pragma once

#include "Agents/ProcessTree.h"
#include "Core/Contracts/WozzleRunning.h"
#include "Core/Wozzles/CodexEventReader.h"

#include <QByteArray>
#include <QObject>
#include <QProcess>

#include <chrono>
#include <coroutine>
#include <memory>

namespace velkin {

// One running agent program: its standard output read into events, the tail
// of its standard error kept for the log, and the ways it is ended together
// with every process it started. The program leads a process group of its
// own. Main thread only.
//
// The group is chosen before the first signal, while the program is seen
// running (and so unreaped, since QProcess reaps it on this thread), and is
// signalled at every stage after that, also once the program has exited: a
// process it left behind outside its parent chain (a server a shell started
// in the background) is reached only through its group. The kernel keeps a
// group's id from being handed out again while any member lives. The
// descendants listed before the first signal are reached one by one as well,
// each only while it is still the same process.
class CodexRun final : public QObject, public WozzleRunning, public std::enable_shared_from_this<CodexRun> {
    Q_OBJECT
public:
    struct Config {
        // After the interrupt: when the program is terminated, and when
        // everything still alive is killed.
        std::chrono::milliseconds terminateAfter { 3000 };
        std::chrono::milliseconds killAfter { 6000 };
    };

    // The most bytes of standard error kept.
    static constexpr qsizetype errorTailBytes = 8192;

    // Takes over a process that is set up but not started.
    static std::shared_ptr<CodexRun> make(std::unique_ptr<QProcess> process, Config config);
    ~CodexRun() override;

    // Starts the program and hands it the prompt on standard input, without
    // waiting on this thread; false when it did not start (`errorString()`
    // says why).
    QCoro::Task<bool> launch(QByteArray prompt);
    QString errorString() const;

    QCoro::AsyncGenerator<CodexEvent> events() override;
    QCoro::Task<qint32> exitStatus() override;
    void stop() override;
    void kill() override;

    const QByteArray& errorTail() const { return m_errorTail; }

private:
    // What the one reader of the events shares with the run; it outlives the
    // run while the reader holds it.
    struct Output {
        QList<CodexEvent> pending;
        bool ended = false;
        std::coroutine_handle<> reader;
        void wake();
    };
    class OutputAwaiter;
    class ExitAwaiter;

    CodexRun(std::unique_ptr<QProcess> process, Config config);

    bool isRunning() const;
    void readOutput();
    void readErrors();
    void finished(int exitCode, QProcess::ExitStatus status);
    // The program's own process group, while it runs.
    std::optional<qint32> ownGroup() const;
    // Lists the descendants and chooses the group, once, before the first
    // signal.
    void prepareSignals();
    // The listed descendants joined by those living now.
    QList<ProcessTree::Member> members();
    void signalTree(int signalNumber);

    std::unique_ptr<QProcess> m_process;
    Config m_config;
    CodexEventReader m_reader;
    std::shared_ptr<Output> m_output;
    QByteArray m_errorTail;
    QList<ProcessTree::Member> m_snapshot;
    std::optional<qint32> m_group;
    bool m_signalsPrepared = false;
    bool m_stopping = false;
    std::optional<qint32> m_status;
    QList<std::coroutine_handle<>> m_exitWaiters;
};

} // namespace velkin
