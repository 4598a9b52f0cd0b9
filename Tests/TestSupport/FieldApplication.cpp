/*
 * Drives the helper application over its standard input and output, one command line and one
 * answer line at a time. Text travels in Base64, so that a line break inside it cannot end a line
 * early.
 */
#include "TestSupport/FieldApplication.h"

#include "TestSupport/RunAsync.h"

#include <gtest/gtest.h>

namespace velkin {

using namespace std::chrono_literals;

FieldApplication::FieldApplication(const QString& program, const QProcessEnvironment& environment)
    : m_process(program, {}, environment)
{
    if (nextLine() != "ready")
        throw TestEnvironmentError("the field application did not start: " + m_process.errorOutput().toStdString());
}

QByteArray FieldApplication::command(const QByteArray& line)
{
    m_process.process().write(line + '\n');
    return nextLine();
}

void FieldApplication::setText(const QString& text)
{
    EXPECT_EQ(command("text " + text.toUtf8().toBase64()), "ok");
}

QString FieldApplication::text()
{
    return QString::fromUtf8(QByteArray::fromBase64(command("read").mid(5)));
}

QString FieldApplication::clipboardText()
{
    return QString::fromUtf8(QByteArray::fromBase64(command("clipboard").split(' ').value(1)));
}

// Empty when ten seconds pass without a full line, or when the process ended without leaving one,
// so a caller sees a wrong answer instead of hanging.
QByteArray FieldApplication::nextLine()
{
    QProcess& process = m_process.process();
    if (!runUntil([&] { return process.canReadLine() || process.state() == QProcess::NotRunning; }, 10s))
        return {};
    return process.readLine().trimmed();
}

} // namespace velkin
