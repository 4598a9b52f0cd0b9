#include "PDF/HTMLPrinterModule.h"

#include "Core/Support/Log.h"
#include "PDF/HTMLPrinterEntry.h"
#include "PDF/HTMLPrinterError.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QScopeGuard>

namespace velkin {

namespace {

// The web engine, loaded and started after the application object, says
// that it would have liked to share an OpenGL context from the start: it
// shares one made now (its pages are never drawn on a screen), so those
// lines are kept out of the log.
QtMessageHandler previousHandler = nullptr;

void withoutLateStartWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg
        && (message.startsWith(u"Qt WebEngine seems to be initialized from a plugin")
            || message.startsWith(u"Attribute Qt::AA_ShareOpenGLContexts must be set before")))
        return;
    previousHandler(type, context, message);
}

std::unique_ptr<PagePrinting> load(const QString& path, Sleeper& sleeper)
{
    QLibrary library(path);
    previousHandler = qInstallMessageHandler(withoutLateStartWarnings);
    const auto restore = qScopeGuard([] { qInstallMessageHandler(previousHandler); });
    const auto make = reinterpret_cast<HTMLPrinterEntry::Make>(library.resolve(HTMLPrinterEntry::makeSymbol));
    if (!make) {
        qCCritical(Log::agents()).noquote() << "The PDF printer didn't load:" << library.errorString();
        throw HTMLPrinterError::unavailable();
    }
    // The library stays loaded when `library` goes.
    return std::unique_ptr<PagePrinting>(make(sleeper));
}

} // namespace

HTMLPrinterModule::HTMLPrinterModule(Sleeper& sleeper, QString path)
    : m_sleeper(sleeper)
    , m_path(std::move(path))
{
}

HTMLPrinterModule::~HTMLPrinterModule() = default;

QString HTMLPrinterModule::besideTheProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(VELKIN_HTML_PRINTER_MODULE));
}

QCoro::Task<QByteArray> HTMLPrinterModule::print(QString page, QString folder)
{
    if (!m_printer)
        m_printer = load(m_path, m_sleeper);
    return m_printer->print(std::move(page), std::move(folder));
}

} // namespace velkin
