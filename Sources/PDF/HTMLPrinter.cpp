#include "PDF/HTMLPrinter.h"

#include "Core/Support/Deadline.h"
#include "PDF/HTMLPrinterError.h"
#include "PDF/PagePrint.h"

#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QWebEngineProfile>

namespace velkin {

HTMLPrinter::HTMLPrinter(Dependencies dependencies, Config config, QObject* parent)
    : QObject(parent)
    , m_dependencies(dependencies)
    , m_config(config)
    // Without a storage name the profile is off the record: no cookies,
    // cache or local storage outlive it.
    , m_profile(new QWebEngineProfile(this))
{
}

HTMLPrinter::~HTMLPrinter()
{
    // Pages go before their profile, which otherwise warns.
    qDeleteAll(findChildren<PagePrint*>(Qt::FindDirectChildrenOnly));
}

QCoro::Task<QByteArray> HTMLPrinter::print(QString page, QString folder)
{
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    QPointer job = new PagePrint(*m_profile, page, canonicalFolder, m_config.fontCheckInterval, this);
    // Later, since the outcome may come from inside the page's own callback.
    const auto release = qScopeGuard([job] {
        if (job)
            job->deleteLater();
    });
    auto outcome = [outcome = job->outcome()]() -> QCoro::Task<QByteArray> { co_return co_await outcome; };
    auto printed = Deadline::first(m_dependencies.sleeper, m_config.pageLimit, std::move(outcome));
    const auto document = co_await printed;
    if (!document)
        throw HTMLPrinterError::timedOut();
    co_return *document;
}

} // namespace velkin
