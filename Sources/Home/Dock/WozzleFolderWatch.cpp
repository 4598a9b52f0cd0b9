#include "Home/Dock/WozzleFolderWatch.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace velkin {

namespace {

// The folder and the existing folders inside it that hold the files, each
// once; the files' own names are not resolved, a link among them is what
// the watch must notice.
QSet<QString> foldersOf(const QString& folderPath, const QStringList& relativePaths)
{
    if (folderPath.isEmpty() || QDir::isRelativePath(folderPath))
        return {};
    const QString folder = QDir::cleanPath(folderPath);
    if (!QFileInfo(folder).isDir())
        return {};
    const QString inside = folder.endsWith(u'/') ? folder : folder + u'/';
    QSet<QString> folders { folder };
    for (const QString& path : relativePaths) {
        const QString holder = QFileInfo(QDir::cleanPath(QDir(folder).filePath(path))).path();
        if (holder.startsWith(inside) && QFileInfo(holder).isDir())
            folders.insert(holder);
    }
    return folders;
}

} // namespace

WozzleFolderWatch::WozzleFolderWatch(QObject* parent)
    : QObject(parent)
{
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &WozzleFolderWatch::changed);
}

void WozzleFolderWatch::watch(const QString& folderPath, const QStringList& relativePaths)
{
    const QSet<QString> wanted = foldersOf(folderPath, relativePaths);
    const QStringList watchedList = m_watcher.directories();
    const QSet<QString> watched(watchedList.cbegin(), watchedList.cend());
    if (const QStringList gone = (watched - wanted).values(); !gone.isEmpty())
        m_watcher.removePaths(gone);
    if (const QStringList added = (wanted - watched).values(); !added.isEmpty())
        m_watcher.addPaths(added);
}

} // namespace velkin
