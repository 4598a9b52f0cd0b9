/*
 * Runs a program as a child process and gathers what it writes. Each read drains a pipe into a
 * buffer that only grows, so the log and output methods work on the whole text so far, and the
 * waits poll the log or the process state.
 */
#include "TestSupport/ProgramRun.h"

#include "TestSupport/TestTime.h"

#include <algorithm>

namespace velkin {

ProgramRun::ProgramRun(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
    : m_process(program, arguments, environment)
{
}

QByteArray ProgramRun::rawLog()
{
    m_log += m_process.process().readAllStandardError();
    return m_log;
}

QStringList ProgramRun::log()
{
    QStringList messages;
    for (const QByteArray& line : rawLog().split('\n')) {
        const QString text = QString::fromUtf8(line);
        const qsizetype category = text.indexOf(u"org.velkin.app");
        const qsizetype end = category < 0 ? -1 : text.indexOf(QStringLiteral(": "), category);
        // The first ": " after the category ends it: "org.velkin.app.chat: opened: 3" gives
        // "opened: 3". A line without the category stays whole.
        messages.append(end > 0 ? text.mid(end + 2) : text);
    }
    return messages;
}

QStringList ProgramRun::output()
{
    m_output += m_process.process().readAllStandardOutput();
    QStringList lines = QString::fromUtf8(m_output).split(u'\n');
    lines.removeAll(QString());
    return lines;
}

std::string ProgramRun::logTail(qsizetype lines)
{
    const QStringList all = QString::fromUtf8(rawLog()).split(u'\n');
    return all.sliced(std::max<qsizetype>(0, all.size() - lines)).join(u'\n').toStdString();
}

bool ProgramRun::waitForLine(const QRegularExpression& line, std::chrono::milliseconds limit)
{
    return waitUntil([&] { return log().indexOf(line) >= 0; }, limit);
}

int ProgramRun::waitForExit(std::chrono::milliseconds limit)
{
    QProcess& process = m_process.process();
    if (!waitUntil([&process] { return process.state() == QProcess::NotRunning; }, limit))
        return -1;
    // What it wrote just before it ended still sits in the pipes, so both are drained once more.
    log();
    output();
    // A crash gives -1 too, just like a wait that ran out.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

void ProgramRun::signal(int number)
{
    signalProcess(pid(), number);
}

} // namespace velkin
