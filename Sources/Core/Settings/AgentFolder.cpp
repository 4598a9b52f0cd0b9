#include "Core/Settings/AgentFolder.h"

#include "Core/Support/HomePath.h"

#include <QDir>
#include <QFileInfo>

namespace velkin::AgentFolder {

namespace {

// Longer than any path the system can open.
constexpr qsizetype longestPath = 4096;

QString withoutTrailingSlashes(QString path)
{
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

} // namespace

std::optional<QString> problem(const QString& path)
{
    if (path.size() > longestPath)
        return QStringLiteral("That path is too long to be a folder.");
    if (!QDir::isAbsolutePath(path))
        return QStringLiteral("Choose a folder by its full path.");
    const QFileInfo info(withoutTrailingSlashes(path));
    if (info.isSymLink())
        return QStringLiteral("%1 is a link. Choose the folder itself.").arg(info.fileName());
    if (!info.exists())
        return QStringLiteral("%1 doesn't exist.").arg(info.absoluteFilePath());
    if (!info.isDir())
        return QStringLiteral("%1 is a file, not a folder.").arg(info.fileName());
    return std::nullopt;
}

QString label(const std::optional<QString>& path)
{
    if (!path)
        return QStringLiteral("Velkin default");
    const QString trimmed = withoutTrailingSlashes(*path);
    return trimmed.sliced(trimmed.lastIndexOf(u'/') + 1);
}

QString spoken(const std::optional<QString>& path, const QString& home)
{
    if (!path)
        return QStringLiteral("the default folder");
    return HomePath::abbreviated(*path, home);
}

} // namespace velkin::AgentFolder
