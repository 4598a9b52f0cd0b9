#include "PDF/PagePrintChild.h"

#include "Core/Support/SystemSleeper.h"
#include "Core/Support/WriteAll.h"
#include "PDF/HTMLPrinterModule.h"

#include <QGuiApplication>
#include <QTimer>

#include <unistd.h>

namespace velkin {

namespace {

// The exit statuses of the reasons, clear of those a program ends with
// before it could print (1 for a failed start, 2 for a wrong command line).
constexpr int firstReasonStatus = 10;

int statusOf(HTMLPrinterError::Reason reason)
{
    return firstReasonStatus + int(reason);
}

QCoro::Task<void> printOnce(HTMLPrinterModule& printer, QString page, QString folder)
{
    int status = 0;
    QByteArray answer;
    try {
        answer = co_await printer.print(std::move(page), std::move(folder));
    } catch (const HTMLPrinterError& error) {
        status = statusOf(error.reason());
        answer = error.message().toUtf8();
    }
    if (!writeAll(STDOUT_FILENO, answer) && status == 0)
        status = statusOf(HTMLPrinterError::Reason::PrintFailed);
    QCoreApplication::exit(status);
}

} // namespace

QStringList PagePrintChild::arguments(const QString& page, const QString& folder)
{
    return { option.toString(), page, folder };
}

int PagePrintChild::run(int argc, char** argv, const QString& page, const QString& folder)
{
    // The page is never shown, whatever the application's platform: no
    // display server is asked for and no OpenGL context made (the engine
    // composes on the processor, and says nothing of a context it could not
    // share).
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    const QGuiApplication application(argc, argv);
    SystemSleeper sleeper;
    HTMLPrinterModule printer(sleeper);
    std::optional<QCoro::Task<void>> printing;
    // Once the event loop runs, so that an error thrown at once still ends it.
    QTimer::singleShot(0, [&] { printing.emplace(printOnce(printer, page, folder)); });
    return QGuiApplication::exec();
}

HTMLPrinterError PagePrintChild::error(int exitStatus, const QString& message)
{
    switch (exitStatus - firstReasonStatus) {
    case int(HTMLPrinterError::Reason::LoadFailed):
        return HTMLPrinterError::loadFailed(message);
    case int(HTMLPrinterError::Reason::TimedOut):
        return HTMLPrinterError::timedOut();
    case int(HTMLPrinterError::Reason::Unavailable):
        return HTMLPrinterError::unavailable();
    default:
        return HTMLPrinterError::printFailed();
    }
}

} // namespace velkin
