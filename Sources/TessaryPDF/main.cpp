/*
 * Runs the PDF command once and turns its outcome into one line of output and the exit status; no
 * event loop is started, so the pause between two checks simply puts this thread to sleep.
 */
#include "Core/Support/SystemClock.h"
#include "TessaryPDF/PDFCommand.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <thread>

using namespace velkin;

int main(int argc, char* argv[])
{
    const QCoreApplication application(argc, argv);
    const SystemClock clock;
    const PDFCommand::Outcome outcome = PDFCommand::run(QCoreApplication::arguments().mid(1),
        {
            .currentFolder = QDir::currentPath(),
            .clock = clock,
            .pause = [](std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); },
        });
    const QByteArray line = outcome.line.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), outcome.exitCode == 0 ? stdout : stderr);
    return outcome.exitCode;
}
