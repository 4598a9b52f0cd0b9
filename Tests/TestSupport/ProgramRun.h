#pragma once

#include "TestSupport/TestProcess.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <chrono>
#include <string>

namespace velkin {

// One run of the Velkin program (or of another build of it), started at
// construction and stopped by its process id when the object goes; its log
// is everything it wrote, kept. The waits run the event loop, so that the
// loopback services of the caller answer meanwhile.
class ProgramRun {
public:
    ProgramRun(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment);

    qint64 pid() const { return m_process.pid(); }

    // The messages of its log lines, without their categories. FFmpeg's
    // threads write a line in pieces, so that one of ours may follow the
    // start of theirs on the same line: "[amrwb @ 0x…] org.velkin.app.…".
    QStringList log();
    // Everything it wrote to standard error so far, as it wrote it.
    QByteArray rawLog();
    // The lines it printed on standard output.
    QStringList output();
    // The last lines of its log, for a message saying what it was doing when
    // a wait ran out.
    std::string logTail(qsizetype lines = 40);

    // Whether a log line matching `line` came within `limit`, scaled for this
    // machine (TestTime), as the other waits' limits are.
    bool waitForLine(const QRegularExpression& line, std::chrono::milliseconds limit);
    bool hasEnded() { return m_process.process().state() == QProcess::NotRunning; }
    // The exit status once it ends; -1 when it did not end in time.
    int waitForExit(std::chrono::milliseconds limit);
    void signal(int number);

private:
    TestProcess m_process;
    QByteArray m_log;
    QByteArray m_output;
};

} // namespace velkin
