/*
 * Takes one page from loading to PDF bytes, driven by the web engine's callbacks. The constructor
 * starts the load; success leads to a font check, repeated by a timer while fonts are loading, and
 * then to the print. Each path ends by settling the shared outcome that the caller awaits, with
 * bytes or an error. Callbacks hold a QPointer because the object may be deleted before they run.
 */
#include "PDF/PagePrint.h"

#include "PDF/AgentFolderInterceptor.h"
#include "PDF/HTMLPrinterError.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QUrl>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>

#include <utility>

namespace velkin {

namespace {

// US Letter with half-inch margins.
QPageLayout letter()
{
    // A Letter page is 612 by 792 points, so these margins leave 540 by 720 for content.
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36),
        QPageLayout::Point);
}

std::exception_ptr failure(const HTMLPrinterError& error)
{
    return std::make_exception_ptr(error);
}

} // namespace

PagePrint::PagePrint(QWebEngineProfile& profile, const QString& page, const QString& folder,
    std::chrono::milliseconds fontCheckInterval, QObject* parent)
    : QObject(parent)
    , m_page(new QWebEnginePage(&profile, this))
{
    // Installed before load(), so that the request for the page itself is judged too.
    m_page->setUrlRequestInterceptor(new AgentFolderInterceptor(folder, this));
    QWebEngineSettings* settings = m_page->settings();
    settings->setAttribute(QWebEngineSettings::PrintElementBackgrounds, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    // Lets the page reach its own local images and styles; the interceptor narrows this to the
    // folder.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);

    // Single-shot, since checkFonts() restarts it only after an answer of "loading"; questions to
    // a slow page therefore don't pile up.
    m_fontCheck.setSingleShot(true);
    m_fontCheck.setInterval(fontCheckInterval);
    connect(&m_fontCheck, &QTimer::timeout, this, &PagePrint::checkFonts);
    connect(m_page, &QWebEnginePage::loadingChanged, this, &PagePrint::loadingChanged);
    m_page->load(QUrl::fromLocalFile(page));
}

PagePrint::~PagePrint()
{
    // Whoever still waits (a wait that lost to the time limit) ends.
    m_outcome.fail(failure(HTMLPrinterError::printFailed()));
}

void PagePrint::loadingChanged(const QWebEngineLoadingInfo& info)
{
    // Other statuses, such as a started load, are ignored. The exchange lets only the first
    // success through, so a later load in the same page does not start a second print.
    if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
        m_outcome.fail(failure(HTMLPrinterError::loadFailed(info.errorString())));
    else if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus && !std::exchange(m_loaded, true))
        checkFonts();
}

// Printed before its web fonts arrive, a page would come out in fallback
// fonts; a script that fails does not hold the print up.
void PagePrint::checkFonts()
{
    QPointer guard(this);
    m_page->runJavaScript(QStringLiteral("document.fonts.status"), QWebEngineScript::MainWorld,
        [guard](const QVariant& status) {
            if (!guard || guard->m_outcome.isSettled())
                return;
            // A failed script gives a value that is not "loading", so it goes straight to
            // printing.
            if (status.toString() == u"loading")
                guard->m_fontCheck.start();
            else
                guard->print();
        });
}

void PagePrint::print()
{
    QPointer guard(this);
    m_page->printToPdf(
        [guard](const QByteArray& document) {
            if (!guard)
                return;
            // Empty bytes are how the engine reports a failed print.
            if (document.isEmpty())
                guard->m_outcome.fail(failure(HTMLPrinterError::printFailed()));
            else
                guard->m_outcome.resolve(document);
        },
        letter());
}

} // namespace velkin
