#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <stdexcept>

namespace velkin {

// A part of a test's environment (an X server, a bus, a sound server) that
// could not be started; the test skips with this reason.
class TestEnvironmentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Sends signal `number` to the process `pid`, and nothing where `pid` is not
// a process's: QProcess answers 0 once its program has ended, and kill(0)
// would signal the test's own process group, ctest with it.
void signalProcess(qint64 pid, int number);

// A child program that a test starts and owns: started at construction (or
// TestEnvironmentError with the reason) in a process group of its own,
// stopped by its process id at destruction, politely first (SIGTERM), then
// for sure (SIGKILL), and what it started in its group with it. It dies
// with the test's process, a crash too.
class TestProcess {
public:
    TestProcess(const QString& program, const QStringList& arguments,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    ~TestProcess();
    TestProcess(const TestProcess&) = delete;
    TestProcess& operator=(const TestProcess&) = delete;

    // Stops the program as the destructor does, then waits within `limit`
    // (scaled, see TestTime) for what it started in its group to end on its
    // own, as a bus's services end once the bus is gone: the document
    // portal unmounts its file system then, which killed it leaves mounted
    // in the test's folder. The destructor kills what is left.
    void stopAndAwaitGroup(std::chrono::milliseconds limit);

    qint64 pid() const;
    // The next line of standard output without its line end; throws
    // TestEnvironmentError when none comes in time or the program ended.
    QByteArray readLine(std::chrono::milliseconds timeout);
    // Everything the program wrote to standard error so far, for messages.
    QByteArray errorOutput();
    QProcess& process() { return m_process; }

private:
    void stop();

    QProcess m_process;
    QString m_program;
    // The process group the program leads; none if it could not make one.
    qint64 m_group = 0;
};

// Polls `ready` every 50 ms until it holds or the limit, scaled for this
// machine (TestTime), is up, handling this thread's events meanwhile; whether
// it held. Unlike runUntil, a condition that never holds is no failure.
bool waitUntil(const std::function<bool()>& ready, std::chrono::milliseconds limit);

// Whether `event` came within `span`, polled as waitUntil does, but over the
// span as given: `EXPECT_FALSE(happensWithin(...))` checks that something does
// not happen, and the span is measured against the program's own timers.
bool happensWithin(const std::function<bool()>& event, std::chrono::milliseconds span);

} // namespace velkin
