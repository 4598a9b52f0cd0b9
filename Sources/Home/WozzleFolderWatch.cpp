#include "Home/WozzleFolderWatch.h"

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
    const QStringList watched = m_watcher.directories();
    QStringList gone;
    for (const QString& folder : watched) {
        if (!wanted.contains(folder))
            gone.append(folder);
    }
    if (!gone.isEmpty())
        m_watcher.removePaths(gone);
    QStringList added;
    for (const QString& folder : wanted) {
        if (!watched.contains(folder))
            added.append(folder);
    }
    // A folder that is not there (yet) is simply not watched.
    if (!added.isEmpty())
        m_watcher.addPaths(added);
}

} // namespace velkin
