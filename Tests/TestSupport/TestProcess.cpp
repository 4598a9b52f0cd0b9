#include "TestSupport/TestProcess.h"

#include "TestSupport/TestTime.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <sys/prctl.h>
#include <sys/types.h>
#include <unistd.h>

namespace velkin {

namespace {

// Whether a process of `group` still runs: one that ended but was not yet
// taken away by its parent (a zombie) does not.
bool groupRuns(pid_t group)
{
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!entry.front().isDigit() || !stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid pgrp ...": the name may hold anything.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 2 && fields[2].toInt() == group && fields[0] != "Z")
            return true;
    }
    return false;
}

} // namespace

TestProcess::TestProcess(const QString& program, const QStringList& arguments,
    const QProcessEnvironment& environment)
    : m_program(program)
{
    if (QStandardPaths::findExecutable(program).isEmpty() && !QFileInfo(program).isExecutable())
        throw TestEnvironmentError(program.toStdString() + " is not installed (scripts/install-deps installs it)");
    m_process.setProcessEnvironment(environment);
    m_process.setChildProcessModifier([] {
        // A group of its own holds what the program starts in turn (a bus's
        // services, a window manager's helpers), which goes with it; and a
        // test that crashes takes its programs with it.
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    m_process.start(program, arguments);
    if (!m_process.waitForStarted(TestTime::milliseconds(std::chrono::seconds(5))))
        throw TestEnvironmentError(program.toStdString() + " did not start: " + m_process.errorString().toStdString());
    // Only a group the program leads: signalling another would reach the
    // test's own.
    if (::getpgid(pid_t(m_process.processId())) == pid_t(m_process.processId()))
        m_group = m_process.processId();
}

void signalProcess(qint64 pid, int number)
{
    if (pid > 0)
        ::kill(pid_t(pid), number);
}

TestProcess::~TestProcess()
{
    stop();
    // What the program left running in its group. The group's number is
    // not given to another process while any of it lives.
    if (m_group > 0)
        ::kill(-pid_t(m_group), SIGKILL);
}

void TestProcess::stopAndAwaitGroup(std::chrono::milliseconds limit)
{
    stop();
    if (m_group > 0)
        waitUntil([this] { return !groupRuns(pid_t(m_group)); }, limit);
}

void TestProcess::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        signalProcess(m_process.processId(), SIGTERM);
        if (!m_process.waitForFinished(TestTime::milliseconds(std::chrono::seconds(3)))) {
            signalProcess(m_process.processId(), SIGKILL);
            m_process.waitForFinished(TestTime::milliseconds(std::chrono::seconds(3)));
        }
    }
}

qint64 TestProcess::pid() const
{
    return m_process.processId();
}

QByteArray TestProcess::readLine(std::chrono::milliseconds timeout)
{
    QDeadlineTimer deadline(TestTime::scaled(timeout));
    while (!m_process.canReadLine()) {
        if (m_process.state() == QProcess::NotRunning || deadline.hasExpired()
            || !m_process.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
            if (!m_process.canReadLine())
                throw TestEnvironmentError(m_program.toStdString() + " wrote no line in time: "
                    + errorOutput().toStdString());
    }
    return m_process.readLine().trimmed();
}

QByteArray TestProcess::errorOutput()
{
    return m_process.readAllStandardError();
}

bool waitUntil(const std::function<bool()>& ready, std::chrono::milliseconds limit)
{
    return happensWithin(ready, TestTime::scaled(limit));
}

bool happensWithin(const std::function<bool()>& event, std::chrono::milliseconds span)
{
    const QDeadlineTimer deadline(span);
    while (!event()) {
        if (deadline.hasExpired())
            return false;
        // The events keep coming while the test waits: what a fake server,
        // a model or a child's pipe in this process does happens only then,
        // and a wait that sleeps through it proves nothing.
        const QDeadlineTimer poll(std::min<qint64>(50, deadline.remainingTime()));
        do {
            if (QCoreApplication::instance()) {
                QCoreApplication::processEvents();
                // And objects let go with deleteLater go, as in a running
                // program (and QTest's waits).
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            QThread::msleep(5);
        } while (!poll.hasExpired());
    }
    return true;
}

} // namespace velkin
