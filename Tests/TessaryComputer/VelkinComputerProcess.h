#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace velkin {

// velkin-computer as a child process: lines in on standard input, lines out
// on standard output. The process is killed when the object goes.
class VelkinComputerProcess {
public:
    struct Environment {
        std::optional<QString> socketPath;
        std::optional<QString> token;
    };

    VelkinComputerProcess(const QStringList& arguments, const Environment& environment);
    ~VelkinComputerProcess();

    static QString program();

    bool isRunning() const { return m_process.state() == QProcess::Running; }
    void write(const QByteArray& bytes);
    void writeLine(const QByteArray& line) { write(line + '\n'); }
    void closeInput() { m_process.closeWriteChannel(); }
    void closeOutput() { m_process.closeReadChannel(QProcess::StandardOutput); }

    // The next `count` output lines, or fewer when they do not come in time.
    QList<QByteArray> readLines(int count, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Whatever arrives in the time, as lines.
    QList<QByteArray> linesWithin(std::chrono::milliseconds time);

    // The exit code, or nothing when it did not exit normally in time.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(5));

private:
    QProcess m_process;
    QByteArray m_pending;
};

} // namespace velkin
