/*
 * Judges each request a printed page makes and blocks the refused ones. The verdict is a static
 * function of URL and folder alone, so it can be asked without an interceptor.
 */
#include "PDF/AgentFolderInterceptor.h"

#include "Core/Support/Log.h"

#include <QFileInfo>
#include <QUrl>

namespace velkin {

AgentFolderInterceptor::AgentFolderInterceptor(QString folder, QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent)
    , m_folder(std::move(folder))
{
}

void AgentFolderInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    if (allows(info.requestUrl(), m_folder))
        return;
    qCInfo(Log::agents) << "A printed page may not load" << Log::publicUrl(info.requestUrl());
    info.block(true);
}

bool AgentFolderInterceptor::allows(const QUrl& url, const QString& folder)
{
    const QString scheme = url.scheme();
    if (scheme == u"data" || scheme == u"blob")
        return true;
    // An empty folder must fail here: the prefix below would shrink to "/" and match every
    // absolute path.
    if (scheme != u"file" || !url.host().isEmpty() || folder.isEmpty())
        return false;
    // A missing file is judged by its folder, so that the page learns it is
    // missing rather than refused.
    const QFileInfo file(url.toLocalFile());
    const QString folderPath = QFileInfo(file.path()).canonicalFilePath();
    const QString path = file.exists() ? file.canonicalFilePath() : folderPath + u'/' + file.fileName();
    // The added slash keeps siblings out: for /a/b, /a/b/c.png passes and /a/bc/d.png does not.
    return !folderPath.isEmpty() && (path == folder || path.startsWith(folder + u'/'));
}

} // namespace velkin
