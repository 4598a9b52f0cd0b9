/*
 * Picks the few files to hand over from a folder, in up to two passes. files() first tries the
 * paths it was given by name, and one acceptable file among them is enough to skip the second
 * pass, which walks the whole tree for files changed since the given time. Both passes apply the
 * same tests for name, file type and place below the root, and both return paths relative to the
 * resolved root.
 */
#include "Agents/DeliverableScanner.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <sys/stat.h>

namespace velkin::DeliverableScanner {

namespace {

bool isAgentsOwn(const QString& name)
{
    return name == u"AGENTS.md" || name == u"MEMORY.md";
}

// The extension is compared in lower case, so "Report.PDF" counts, while the agent's own two files
// are refused even though "md" is in the set.
bool isDeliverableName(const QString& path)
{
    const QString name = WozzleFile::lastPathComponent(path);
    return !isAgentsOwn(name) && extensions().contains(WozzleFile::pathExtension(name).toLower());
}

// The path below `root` of an absolute, resolved path; nothing outside the
// root or in a hidden entry.
std::optional<QString> relativePath(const QString& path, const QString& root)
{
    // The closing slash keeps sibling folders out: with the root "/work/a", the path
    // "/work/ab/x.pdf" would otherwise pass as being inside.
    const QString prefix = root.endsWith(u'/') ? root : root + u'/';
    if (!path.startsWith(prefix))
        return std::nullopt;
    const QString relative = path.mid(prefix.size());
    // One hidden component anywhere refuses the whole path, so "out/.cache/a.png" is dropped as
    // surely as ".a.png".
    for (const QStringView component : QStringView(relative).split(u'/')) {
        if (component.isEmpty() || component.startsWith(u'.'))
            return std::nullopt;
    }
    return relative;
}

std::optional<struct stat> regularFile(const QString& path)
{
    struct stat status;
    // lstat looks at the entry itself, so a link is not a regular file here, whatever it points
    // to.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return status;
}

QDateTime modified(const struct stat& status)
{
    // Nanoseconds are cut down to whole milliseconds: 12 s and 345,678,901 ns become 12,345 ms.
    return QDateTime::fromMSecsSinceEpoch(
        qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1'000'000, Qt::UTC);
}

} // namespace

const QSet<QString>& extensions()
{
    static const QSet<QString> set { u"html"_qs, u"htm"_qs, u"pdf"_qs, u"png"_qs, u"jpg"_qs, u"jpeg"_qs, u"gif"_qs,
        u"webp"_qs, u"svg"_qs, u"md"_qs, u"txt"_qs, u"csv"_qs, u"json"_qs, u"docx"_qs, u"pptx"_qs, u"xlsx"_qs,
        u"key"_qs, u"pages"_qs, u"numbers"_qs, u"mp3"_qs, u"mp4"_qs, u"mov"_qs, u"zip"_qs };
    return set;
}

QList<WozzleFile> files(const QString& folder, const QStringList& named, const QDateTime& changedSince)
{
    // The root is resolved too, because resolved file paths are compared with it by prefix. A
    // folder that doesn't exist resolves to an empty string and gives no files.
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return {};

    QList<WozzleFile> accepted;
    QSet<QString> seen;
    for (const QString& name : named) {
        // Links are resolved first, so one that leads out of the folder, or
        // into a hidden part of it, is refused like any path outside.
        const QString resolved = QFileInfo(root + u'/' + name).canonicalFilePath();
        if (resolved.isEmpty())
            continue;
        const auto relative = relativePath(resolved, root);
        if (!relative || seen.contains(*relative) || !regularFile(resolved) || !isDeliverableName(*relative))
            continue;
        // Keyed by the resolved path, so "a.pdf" and "./a.pdf" yield one entry.
        seen.insert(*relative);
        accepted.append(WozzleFile(*relative));
    }
    if (!accepted.isEmpty())
        return accepted.mid(0, maximum);

    struct Found {
        QString relative;
        QDateTime modified;
    };
    QList<Found> found;
    // Hidden entries are left out and links are not followed into.
    QDirIterator entries(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        const auto status = regularFile(path);
        if (!status || !isDeliverableName(path))
            continue;
        const QDateTime changed = modified(*status);
        // A file changed at exactly the given time is kept.
        if (changed < changedSince)
            continue;
        if (const auto relative = relativePath(path, root))
            found.append({ *relative, changed });
    }
    // Newest first; files with equal times keep the order in which the walk found them.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.modified > b.modified; });
    QList<WozzleFile> result;
    for (const Found& file : found.mid(0, maximum))
        result.append(WozzleFile(file.relative));
    return result;
}

} // namespace velkin::DeliverableScanner
