#include "TessaryComputer/VelkinComputerProcess.h"

#include "Core/Computer/ComputerTools.h"
#include "TestSupport/TestTime.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>

#include <algorithm>
#include <limits>

namespace velkin {

VelkinComputerProcess::VelkinComputerProcess(const QStringList& arguments, const Environment& environment)
{
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    const auto set = [&](QStringView key, const std::optional<QString>& value) {
        if (value)
            variables.insert(key.toString(), *value);
        else
            variables.remove(key.toString());
    };
    set(ComputerTools::socketEnvironmentKey, environment.socketPath);
    set(ComputerTools::tokenEnvironmentKey, environment.token);
    m_process.setProcessEnvironment(variables);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(program(), arguments);
    m_process.waitForStarted();
}

VelkinComputerProcess::~VelkinComputerProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

QString VelkinComputerProcess::program()
{
    return QStringLiteral(VELKIN_COMPUTER_PATH);
}

void VelkinComputerProcess::write(const QByteArray& bytes)
{
    m_process.write(bytes);
    while (m_process.bytesToWrite() > 0 && m_process.waitForBytesWritten(5000)) { }
}

QList<QByteArray> VelkinComputerProcess::readLines(int count, std::chrono::milliseconds timeout)
{
    QList<QByteArray> lines;
    const QDeadlineTimer deadline(timeout);
    for (;;) {
        m_pending += m_process.readAllStandardOutput();
        qsizetype newline;
        while (lines.size() < count && (newline = m_pending.indexOf('\n')) >= 0) {
            lines.append(m_pending.left(newline));
            m_pending.remove(0, newline + 1);
        }
        if (lines.size() >= count || deadline.hasExpired())
            return lines;
        if (!m_process.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1)))
            && m_process.state() == QProcess::NotRunning && m_process.bytesAvailable() == 0) {
            if (m_pending.indexOf('\n') < 0)
                return lines;
        }
    }
}

QList<QByteArray> VelkinComputerProcess::linesWithin(std::chrono::milliseconds time)
{
    return readLines(std::numeric_limits<int>::max(), time);
}

std::optional<int> VelkinComputerProcess::waitForExit(std::chrono::milliseconds timeout)
{
    if (!m_process.waitForFinished(TestTime::milliseconds(timeout)) || m_process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return m_process.exitCode();
}

} // namespace velkin
