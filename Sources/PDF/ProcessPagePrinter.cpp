#include "PDF/ProcessPagePrinter.h"

#include "Core/Support/Log.h"
#include "PDF/HTMLPrinterError.h"
#include "PDF/PagePrintChild.h"

#include <QCoroProcess>
#include <QProcess>
#include <QScopeGuard>

#include <csignal>

#include <unistd.h>

namespace velkin {

ProcessPagePrinter::ProcessPagePrinter(Config config)
    : m_config(std::move(config))
{
}

QCoro::Task<QByteArray> ProcessPagePrinter::print(QString page, QString folder)
{
    QProcess process;
    process.setProgram(m_config.program);
    process.setArguments(PagePrintChild::arguments(page, folder));
    // The web engine's messages go to the application's log as they come.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Its own group, so that ending it reaches the web engine's helpers.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    // Also when the application goes while the page prints.
    const auto end = qScopeGuard([&process] {
        if (process.state() == QProcess::NotRunning)
            return;
        ::kill(-pid_t(process.processId()), SIGKILL);
        process.waitForFinished();
    });
    if (!co_await qCoro(process).start()) {
        qCCritical(Log::agents()).noquote() << "The PDF printer didn't start:" << process.errorString();
        throw HTMLPrinterError::unavailable();
    }
    if (!co_await qCoro(process).waitForFinished(m_config.limit))
        throw HTMLPrinterError::timedOut();
    const QByteArray answer = process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit)
        throw HTMLPrinterError::printFailed();
    if (process.exitCode() != 0)
        throw PagePrintChild::error(process.exitCode(), QString::fromUtf8(answer));
    if (answer.isEmpty())
        throw HTMLPrinterError::printFailed();
    co_return answer;
}

} // namespace velkin
