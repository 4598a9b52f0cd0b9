/*
 * Finds helper programs by listing candidate paths in order of preference and testing them on
 * disk. locate() and computerHelper() return the first candidate that is an executable file, while
 * toolDirectories() picks a folder that pdfHelper() turns into a path without testing it. Folders
 * are derived from the given executable path, and when that is absent its candidates simply drop
 * out.
 */
#include "Agents/CodexLocator.h"

#include <QDir>
#include <QFileInfo>

namespace velkin::CodexLocator {

namespace {

// Folders carry the execute bit too, so the file test is needed as well. A link to an executable
// file passes, since QFileInfo follows it.
bool isExecutableFile(const QString& path)
{
    const QFileInfo file(path);
    return file.isFile() && file.isExecutable();
}

std::optional<QString> folderOf(const std::optional<QString>& executable)
{
    if (!executable)
        return std::nullopt;
    return QFileInfo(*executable).absolutePath();
}

} // namespace

std::optional<QString> locate(const QString& helpersDirectory, const std::optional<QString>& executable,
    const QMap<QString, QString>& environment)
{
    QStringList candidates { helpersDirectory + QStringLiteral("/codex") };
    if (const auto named = environment.constFind(QStringLiteral("TESSARY_CODEX")); named != environment.constEnd())
        candidates.append(*named);
    if (const auto build = buildDirectory(executable))
        candidates.append(*build + QStringLiteral("/codex/codex"));
    for (const QString& candidate : std::as_const(candidates)) {
        if (isExecutableFile(candidate))
            return candidate;
    }
    return std::nullopt;
}

std::optional<QString> buildDirectory(const std::optional<QString>& executable)
{
    const auto start = folderOf(executable);
    if (!start)
        return std::nullopt;
    // By the path alone: the folders need not exist.
    for (QString folder = QDir::cleanPath(*start); folder != u"/" && !folder.isEmpty();
         folder = QFileInfo(folder).path()) {
        // For an executable in /src/app/build/bin the names tried are "bin" and then "build", so
        // /src/app/build is returned. The executable's own folder counts too, and the walk ends
        // without a result at the root.
        if (QFileInfo(folder).fileName() == u"build")
            return folder;
    }
    return std::nullopt;
}

QStringList toolDirectories(const QString& helpersDirectory, const std::optional<QString>& executable)
{
    if (isExecutableFile(helpersDirectory + QStringLiteral("/velkin-pdf")))
        return { helpersDirectory };
    if (const auto folder = folderOf(executable))
        return { *folder };
    return {};
}

QString pdfHelper(const QStringList& toolDirectories)
{
    const QString name = QStringLiteral("velkin-pdf");
    return toolDirectories.isEmpty() ? name : toolDirectories.first() + u'/' + name;
}

std::optional<QString> computerHelper(const QString& helpersDirectory, const std::optional<QString>& executable)
{
    QStringList candidates { helpersDirectory + QStringLiteral("/velkin-computer") };
    if (const auto folder = folderOf(executable))
        candidates.append(*folder + QStringLiteral("/velkin-computer"));
    for (const QString& candidate : std::as_const(candidates)) {
        if (isExecutableFile(candidate))
            return candidate;
    }
    return std::nullopt;
}

} // namespace velkin::CodexLocator
